// The remote-configuration reply parser: any answer body is taken or refused without a crash, and
// whatever is taken lies in the ranges the advertising relies on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/HttpClient.h"
#include "fuzz/FuzzSupport.h"
#include "services/RemoteConfigControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch();
    RemoteConfigControl control;
    engine::HttpResponse reply;
    reply.ok = true;
    reply.status = 200;
    reply.body.assign(reinterpret_cast<const char*>(data), size);
    control.FetchComplete(reply);
    using R = RemoteConfigControl;
    fuzz::Require(control.inter_ad_capping_time >= 0 && control.inter_ad_capping_time <= R::kMaxSeconds, "capping in range");
    fuzz::Require(control.open_ad_capping_time >= 0 && control.open_ad_capping_time <= R::kMaxSeconds, "capping in range");
    fuzz::Require(control.inter_ad_loop_time >= R::kMinLoopTime && control.inter_ad_loop_time <= R::kMaxSeconds,
                  "loop in range");
    return 0;
}
