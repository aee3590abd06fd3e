#include "host/suites/Suites.h"

#include <cstring>

namespace varnel::host::suites {

const void* find(const char* name, int version, const HostConfig& config) {
    auto is = [&](const char* suite) { return std::strcmp(name, suite) == 0; };
    if (is(kOfxPropertySuite) && version == 1) return propertySuite();
    if (is(kOfxParameterSuite) && version == 1) return parameterSuite();
    if (is(kOfxImageEffectSuite) && version == 1) return imageEffectSuite();
    if (is(kOfxMultiThreadSuite) && version == 1) return multiThreadSuite();
    if (is(kOfxMessageSuite) && (version == 1 || (version == 2 && config.messageSuiteV2))) return messageSuite();
    if (is(kOfxMemorySuite) && version == 1) return memorySuite();
    if (is(kOfxProgressSuite) && version == 1) return progressSuiteV1();
    if (is(kOfxProgressSuite) && version == 2) return progressSuiteV2();
    if (is(kOfxTimeLineSuite) && version == 1 && config.timeLineSuite) return timeLineSuite();
    if (is(kOfxDialogSuite) && version == 1 && config.dialogSuite) return dialogSuite();
    return nullptr;
}

}  // namespace varnel::host::suites
