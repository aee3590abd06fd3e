// The suite tables the host hands to plug-ins.
#pragma once

#include "host/HostConfig.h"
#include "ofxDialog.h"
#include "ofxImageEffect.h"
#include "ofxMemory.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxParam.h"
#include "ofxProgress.h"
#include "ofxProperty.h"
#include "ofxTimeLine.h"

namespace varnel::host::suites {

// The suite of that name and version, or nullptr when the host has none.
const void* find(const char* name, int version, const HostConfig& config);

const OfxPropertySuiteV1* propertySuite();
const OfxParameterSuiteV1* parameterSuite();
const OfxImageEffectSuiteV1* imageEffectSuite();
const OfxMultiThreadSuiteV1* multiThreadSuite();
const OfxMessageSuiteV2* messageSuite();  // also serves version 1, whose table it extends
const OfxMemorySuiteV1* memorySuite();
const OfxProgressSuiteV1* progressSuiteV1();
const OfxProgressSuiteV2* progressSuiteV2();
const OfxTimeLineSuiteV1* timeLineSuite();
const OfxDialogSuiteV1* dialogSuite();

}  // namespace varnel::host::suites
