/*
 * Hands the duration to the timed base and keeps both ends; a startValue above endValue makes the
 * value fall.
 */
#include "framework/process/InterpolateProcess.h"

namespace Corvane::Core::Runtime::Process {

InterpolateProcess::InterpolateProcess(float duration, float startValue, float endValue)
    : TimedProcess(duration), startValue(startValue), endValue(endValue) {}

} // namespace Corvane::Core::Runtime::Process
