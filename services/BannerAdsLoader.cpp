/*
 * Ties the banner to this component's enabled state; without an AdsManager nothing happens.
 */
#include "services/BannerAdsLoader.h"

#include "services/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}
