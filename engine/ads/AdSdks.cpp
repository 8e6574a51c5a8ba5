/*
 * Holds one current SDK of each kind as a plain pointer: Use takes no ownership, so an SDK must
 * withdraw itself before it dies.
 */
#include "engine/ads/MediationSdk.h"
#include "engine/ads/PublisherSdk.h"

namespace engine::ads {
namespace {
MediationSdk* gMediation = nullptr;
PublisherSdk* gPublisher = nullptr;
} // namespace

MediationSdk* MediationSdk::Current() { return gMediation; }
void MediationSdk::Use(MediationSdk* sdk) { gMediation = sdk; }
PublisherSdk* PublisherSdk::Current() { return gPublisher; }
void PublisherSdk::Use(PublisherSdk* sdk) { gPublisher = sdk; }

} // namespace engine::ads
