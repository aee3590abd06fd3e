#pragma once
// The processor probe: a test plug-in whose render runs one VarnelProcessor
// over the host's images with settings the test gives it, and reports what
// the processor did. The test sets it up and reads the report through two
// functions the probe library exports (found with Bundle::symbol).
#include "engine/HueLayoutPlan.h"
#include "engine/Parameters.h"
#include "ofxCore.h"

namespace varnel::test {

struct ProbeSetup {
    varnel::Parameters settings;
    bool premultiplied = false;
    // When not empty, the support library's log is open on this file during
    // the render.
    char logPath[1024] = {};
    // When not empty, the name of the row grader the processor uses (one of
    // varnel::availableRowGraders()); else the processor's own choice.
    char rowGrader[16] = {};
};

struct ProbeReport {
    int renders = 0;
    OfxStatus status = kOfxStatOK;  // what the processor's dispatch threw
    int slices = 0;                 // multiThreadProcessImages calls
    int sliceRows = 0;              // rows those slices covered
    int cudaCalls = 0;              // processImagesCUDA calls
    bool hadSource = false;         // the source image was fetched
    // The processor's CPU plan after the dispatch, compared with its initial
    // state and with the plan built from the settings.
    bool planInitial = false;
    bool planBuilt = false;
};

using ConfigureFunction = void (*)(const ProbeSetup*);
using ReportFunction = void (*)(ProbeReport*);
constexpr const char* kConfigureSymbol = "corvaProbeConfigure";
constexpr const char* kReportSymbol = "corvaProbeReport";
constexpr const char* kProbeIdentifier = "com.corva.test.processorprobe";

}  // namespace varnel::test
