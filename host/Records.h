// What the host records of the plug-in's doings, for tests to inspect.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/ParamValue.h"
#include "ofxCore.h"

namespace varnel::host {

// Something the plug-in did that the OFX rules forbid.
struct Misuse {
    std::string message;
    std::string action;  // the action it happened in, empty outside any
};

// One write through the property suite (set, setN element, or reset).
struct PropertyWrite {
    std::string property;
    int index = 0;      // -1 for a reset
    std::string value;  // the value as text ("<reset>" for a reset)
    OfxStatus status = kOfxStatOK;
};

// One paramSetValue / paramSetValueAtTime / paramCopy by the plug-in.
struct ParamWrite {
    std::string param;
    ParamValue value;
    std::optional<double> time;  // set for paramSetValueAtTime
    double currentTime = 0.0;    // the host's current time at the write
    bool keyed = false;          // the write set an animation key
    std::string action;          // the action the write happened in
    int editBlock = -1;          // index into Instance::editBlocks(), -1 outside any
};

// One paramEditBegin .. paramEditEnd bracket.
struct EditBlock {
    std::string name;
    std::vector<int> writes;  // indices into Instance::paramWrites()
    bool closed = false;
};

// One instance-changed action the host sent.
struct ChangeEvent {
    std::string type;  // kOfxTypeParameter or kOfxTypeClip
    std::string name;
    std::string reason;  // kOfxChangeUserEdited, kOfxChangePluginEdited, kOfxChangeTime
    double time = 0.0;
    OfxStatus status = kOfxStatOK;
};

struct MessageRecord {
    std::string type;
    std::string id;
    std::string text;
    bool persistent = false;
    std::string target;  // "instance", "descriptor" or "none"
};

struct ImageFetch {
    std::string clip;
    double time = 0.0;
    std::optional<OfxRectD> region;
    bool served = false;    // an image was returned
    bool released = false;  // the plug-in released it
    std::string action;
};

struct SuiteRequest {
    std::string name;
    int version = 0;
    bool served = false;
};

// One multiThread call.
struct ThreadRun {
    unsigned requested = 0;
    unsigned distinctThreads = 0;  // std::threads the calls ran on
    bool ranOnCallingThread = false;
    std::vector<unsigned> indices;  // the thread indices called, in order of completion
    int startError = 0;             // the errno of a thread that could not be started (none ran then), or 0
};

struct ProgressEvent {
    std::string kind;   // "start", "update", "end"
    std::string label;  // start only
    double progress = 0.0;
};

}  // namespace varnel::host
