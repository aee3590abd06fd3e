/* A tiny OFX image effect that exercises the test host: it defines two clips
   and a few parameters, writes parameters back, renders over the host's
   threads, and on request breaks the OFX rules in one of several ways
   (the "scenario" choice), so the host's checks can be seen at work. */
#include <stdio.h>
#include <string.h>

#include "ofxDialog.h"
#include "ofxImageEffect.h"
#include "ofxMemory.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxProperty.h"
#include "ofxTimeLine.h"

/* Compared with strcmp against each host config, so only an exact match counts. */
#define WANTED_CONFIG "ofx-native-v1.5_aces-v1.3_ocio-v2.3"

/* Order must match the kScenarios option list, since the choice parameter's integer value is
   compared directly with these names. */
enum Scenario { NORMAL, LEAK_IMAGE, WRONG_TYPE, BAD_INDEX, READ_ONLY_WRITE, UNKNOWN_HANDLE, WRITE_IN_RENDER };

/* Stored by setHost; every suite pointer below is filled by load and read by the later actions. */
static OfxHost* host;
static const OfxPropertySuiteV1* prop;
static const OfxParameterSuiteV1* param;
static const OfxImageEffectSuiteV1* effects;
static const OfxMultiThreadSuiteV1* threads;
static const OfxMessageSuiteV2* messages;
static const OfxMemorySuiteV1* memory;
static const OfxTimeLineSuiteV1* timeLine; /* optional */
static const OfxDialogSuiteV1* dialog;     /* optional */

static void setHost(OfxHost* h) { host = h; }

/* Fetches every suite at once; the optional two may stay NULL, but any missing mandatory suite
   fails the load. Messages are requested at version 2. */
static OfxStatus load(void) {
    prop = host->fetchSuite(host->host, kOfxPropertySuite, 1);
    param = host->fetchSuite(host->host, kOfxParameterSuite, 1);
    effects = host->fetchSuite(host->host, kOfxImageEffectSuite, 1);
    threads = host->fetchSuite(host->host, kOfxMultiThreadSuite, 1);
    messages = host->fetchSuite(host->host, kOfxMessageSuite, 2);
    memory = host->fetchSuite(host->host, kOfxMemorySuite, 1);
    timeLine = host->fetchSuite(host->host, kOfxTimeLineSuite, 1);
    dialog = host->fetchSuite(host->host, kOfxDialogSuite, 1);
    if (!prop || !param || !effects || !threads || !messages || !memory) return kOfxStatErrMissingHostFeature;
    return kOfxStatOK;
}

static int isStyle(const char* s, const char* style) { return strcmp(s, style) == 0; }

/* Tells the host what the plug-in sees of it, as a log message. */
static void reportHost(OfxImageEffectHandle effect) {
    /* Defaults printed when the host lacks a property: empty name, 0.0.0 and os=0. */
    char* name = "";
    int version[3] = {0, 0, 0};
    void* os = NULL;
    int i, n = 0;
    prop->propGetString(host->host, kOfxPropName, 0, &name);
    /* Reads at most three version parts; fewer leave the rest zero, so {3, 5} prints 3.5.0. */
    if (prop->propGetDimension(host->host, kOfxPropVersion, &n) == kOfxStatOK)
        for (i = 0; i < n && i < 3; ++i) prop->propGetInt(host->host, kOfxPropVersion, i, &version[i]);
    prop->propGetPointer(host->host, kOfxPropHostOSHandle, 0, &os);
    messages->message(effect, kOfxMessageLog, "fake.host", "host=%s version=%d.%d.%d dialog=%d os=%d", name,
                      version[0], version[1], version[2], dialog != NULL, os != NULL);
}

/* Declares full colour management only when the host offers a recognised style, lists
   WANTED_CONFIG, and keeps the configs write; if the config is absent nothing is written, and if
   the host refuses it only the configs write happens. */
static void negotiateColour(OfxPropertySetHandle props) {
    char* style = NULL;
    char* back = NULL;
    int i, n = 0;
    /* A host without the style property ends negotiation here. */
    if (prop->propGetString(host->host, kOfxImageEffectPropColourManagementStyle, 0, &style) != kOfxStatOK) return;
    if (!isStyle(style, kOfxImageEffectColourManagementBasic) && !isStyle(style, kOfxImageEffectColourManagementCore) &&
        !isStyle(style, kOfxImageEffectColourManagementFull) && !isStyle(style, kOfxImageEffectColourManagementOCIO))
        return;
    /* Scans the host's configs; afterwards i equals n only when no entry matched. */
    prop->propGetDimension(host->host, kOfxImageEffectPropColourManagementAvailableConfigs, &n);
    for (i = 0; i < n; ++i) {
        char* config = NULL;
        prop->propGetString(host->host, kOfxImageEffectPropColourManagementAvailableConfigs, i, &config);
        if (config && strcmp(config, WANTED_CONFIG) == 0) break;
    }
    if (i == n) return;
    prop->propSetString(props, kOfxImageEffectPropColourManagementAvailableConfigs, 0, WANTED_CONFIG);
    /* Reading back confirms the host kept the value; a refused write fails this check and the
       style stays undeclared. */
    if (prop->propGetString(props, kOfxImageEffectPropColourManagementAvailableConfigs, 0, &back) == kOfxStatOK &&
        strcmp(back, WANTED_CONFIG) == 0)
        prop->propSetString(props, kOfxImageEffectPropColourManagementStyle, 0, kOfxImageEffectColourManagementFull);
}

static OfxStatus describe(OfxImageEffectHandle effect) {
    OfxPropertySetHandle props;
    effects->getPropertySet(effect, &props);
    reportHost(effect);
    prop->propSetString(props, kOfxPropLabel, 0, "Fake Effect");
    prop->propSetString(props, kOfxImageEffectPluginPropGrouping, 0, "Test");
    prop->propSetString(props, kOfxImageEffectPropSupportedContexts, 0, kOfxImageEffectContextFilter);
    prop->propSetString(props, kOfxImageEffectPropSupportedContexts, 1, kOfxImageEffectContextGeneral);
    prop->propSetString(props, kOfxImageEffectPropSupportedPixelDepths, 0, kOfxBitDepthFloat);
    prop->propSetString(props, kOfxImageEffectPluginRenderThreadSafety, 0, kOfxImageEffectRenderFullySafe);
    prop->propSetInt(props, kOfxImageEffectPluginPropHostFrameThreading, 0, 0);
    negotiateColour(props);
    /* A 1.4 host does not know this one; that is no failure. */
    prop->propSetString(props, kOfxImageEffectPropCudaRenderSupported, 0, "true");
    return kOfxStatOK;
}

/* Defines a parameter and labels it; strcmp returns nonzero on mismatch, so only parameters that
   are neither page nor group are placed under the settings group. */
static OfxPropertySetHandle define(OfxParamSetHandle set, const char* type, const char* name, const char* label) {
    OfxPropertySetHandle p = NULL;
    param->paramDefine(set, type, name, &p);
    prop->propSetString(p, kOfxPropLabel, 0, label);
    if (strcmp(type, kOfxParamTypePage) && strcmp(type, kOfxParamTypeGroup))
        prop->propSetString(p, kOfxParamPropParent, 0, "settings");
    return p;
}

/* Defines the same two RGBA clips and nine parameters on every call, so every context gets
   identical definitions. */
static OfxStatus describeInContext(OfxImageEffectHandle effect) {
    static const char* const kScenarios[] = {"normal", "leakImage", "wrongType", "badIndex",
                                            "readOnlyWrite", "unknownHandle", "writeInRender"};
    static const char* const kChildren[] = {"gain", "threads", "scenario", "enabled", "tint", "status", "trigger"};
    OfxPropertySetHandle p;
    OfxParamSetHandle set;
    int i;
    effects->clipDefine(effect, kOfxImageEffectSimpleSourceClipName, &p);
    prop->propSetString(p, kOfxImageEffectPropSupportedComponents, 0, kOfxImageComponentRGBA);
    effects->clipDefine(effect, kOfxImageEffectOutputClipName, &p);
    prop->propSetString(p, kOfxImageEffectPropSupportedComponents, 0, kOfxImageComponentRGBA);

    effects->getParamSet(effect, &set);
    p = define(set, kOfxParamTypePage, "Controls", "Controls");
    /* The page lists the seven leaf parameters; the group and page themselves are not its
       children. */
    for (i = 0; i < 7; ++i) prop->propSetString(p, kOfxParamPropPageChild, i, kChildren[i]);
    define(set, kOfxParamTypeGroup, "settings", "Settings");
    p = define(set, kOfxParamTypeDouble, "gain", "Gain");
    prop->propSetDouble(p, kOfxParamPropDefault, 0, 1.0);
    prop->propSetDouble(p, kOfxParamPropMin, 0, 0.0);
    prop->propSetDouble(p, kOfxParamPropMax, 0, 10.0);
    prop->propSetString(p, kOfxParamPropHint, 0, "Multiplies the colour channels.");
    p = define(set, kOfxParamTypeInteger, "threads", "Threads");
    prop->propSetInt(p, kOfxParamPropDefault, 0, 4);
    p = define(set, kOfxParamTypeChoice, "scenario", "Scenario");
    /* Option i names scenario i of the Scenario enum. */
    for (i = 0; i < 7; ++i) prop->propSetString(p, kOfxParamPropChoiceOption, i, kScenarios[i]);
    p = define(set, kOfxParamTypeBoolean, "enabled", "Enabled");
    prop->propSetInt(p, kOfxParamPropDefault, 0, 1);
    prop->propSetInt(p, kOfxParamPropAnimates, 0, 1);
    p = define(set, kOfxParamTypeRGB, "tint", "Tint");
    /* tint gets one default per colour channel, three in all. */
    prop->propSetDouble(p, kOfxParamPropDefault, 0, 1.0);
    prop->propSetDouble(p, kOfxParamPropDefault, 1, 1.0);
    prop->propSetDouble(p, kOfxParamPropDefault, 2, 1.0);
    p = define(set, kOfxParamTypeString, "status", "Status");
    /* status is neither saved nor editable by the user; only the plug-in writes it, through
       setStatus. */
    prop->propSetInt(p, kOfxParamPropPersistant, 0, 0);
    prop->propSetInt(p, kOfxParamPropEnabled, 0, 0);
    /* A push button holds no value, so no default is written. */
    define(set, kOfxParamTypePushButton, "trigger", "Trigger");
    return kOfxStatOK;
}

/* Looks up a parameter by name in the instance's set; returns NULL if the lookup leaves the handle
   unset. */
static OfxParamHandle handleOf(OfxImageEffectHandle effect, const char* name) {
    OfxParamSetHandle set;
    OfxParamHandle h = NULL;
    effects->getParamSet(effect, &set);
    param->paramGetHandle(set, name, &h, NULL);
    return h;
}

/* Writes the status text only when it changes, so edits settle. */
static void setStatus(OfxImageEffectHandle effect, const char* text) {
    OfxParamHandle status = handleOf(effect, "status");
    char* current = NULL;
    param->paramGetValue(status, &current);
    /* A NULL current value counts as a change. */
    if (!current || strcmp(current, text) != 0) param->paramSetValue(status, text);
}

/* Logs the host's current time, or -1 without a time-line suite, then marks the status as created. */
static OfxStatus createInstance(OfxImageEffectHandle effect) {
    double now = -1.0;
    if (timeLine) timeLine->getTime(effect, &now);
    messages->message(effect, kOfxMessageLog, "fake.created", "time=%g", now);
    setStatus(effect, "created");
    return kOfxStatOK;
}

static OfxStatus instanceChanged(OfxImageEffectHandle effect, OfxPropertySetHandle in) {
    char *type, *name, *reason;
    double time = 0.0;
    prop->propGetString(in, kOfxPropType, 0, &type);
    prop->propGetString(in, kOfxPropName, 0, &name);
    prop->propGetString(in, kOfxPropChangeReason, 0, &reason);
    prop->propGetDouble(in, kOfxPropTime, 0, &time);
    /* Clip changes are only logged and skip the parameter handling below. */
    if (strcmp(type, kOfxTypeClip) == 0) {
        messages->message(effect, kOfxMessageLog, "fake.clip", "clip %s changed", name);
        return kOfxStatOK;
    }
    /* Only a user edit of trigger acts; programmatic changes to it fall through and do nothing. */
    if (strcmp(name, "trigger") == 0 && strcmp(reason, kOfxChangeUserEdited) == 0) {
        OfxParamSetHandle set;
        OfxParamHandle gain = handleOf(effect, "gain");
        unsigned keys = 0;
        effects->getParamSet(effect, &set);
        param->paramEditBegin(set, "Trigger Edit");
        param->paramGetNumKeys(gain, &keys);
        /* With keyframes the value is set at the change time so a key is written; without them the
           constant value is set. Both writes share one edit block with the status change. */
        if (keys)
            param->paramSetValueAtTime(gain, time, 2.0);
        else
            param->paramSetValue(gain, 2.0);
        setStatus(effect, "triggered");
        param->paramEditEnd(set);
        messages->message(effect, kOfxMessageWarning, "fake.trigger", "trigger pressed at %g", time);
    } else if (strcmp(name, "gain") == 0) {
        double gain = 0.0;
        char text[64];
        OfxPropertySetHandle tint;
        param->paramGetValueAtTime(handleOf(effect, "gain"), time, &gain);
        snprintf(text, sizeof text, "gain %g", gain);
        setStatus(effect, text);
        param->paramGetPropertySet(handleOf(effect, "tint"), &tint);
        prop->propSetString(tint, kOfxPropLabel, 0, gain > 1.0 ? "Tint (boosted)" : "Tint");
        prop->propSetInt(tint, kOfxParamPropSecret, 0, gain == 0.0);
    }
    return kOfxStatOK;
}

/* Shared by all render threads: image pointers, bounds, strides and gain are read-only; rowsDone
   is added to under the mutex, and rowsPerThread has one slot per thread so each thread writes
   only its own. */
struct Job {
    char* src;
    char* dst;
    OfxRectI srcBounds, dstBounds, window;
    int srcRowBytes, dstRowBytes;
    double gain;
    OfxImageEffectHandle effect;
    OfxMutexHandle mutex;
    int rowsDone;
    int badThreadIndex;
    int* rowsPerThread; /* from the memory suite */
};

/* Each thread takes a contiguous chunk of rows, rows divided by count rounded up: 10 rows over 4
   threads gives chunk 3 and ranges 0-3, 3-6, 6-9, 9-10 from y1. A thread whose begin lies past y2
   renders nothing. */
static void renderRows(unsigned index, unsigned count, void* arg) {
    struct Job* job = arg;
    const int rows = job->window.y2 - job->window.y1;
    const int chunk = (rows + (int)count - 1) / (int)count;
    const int begin = job->window.y1 + (int)index * chunk;
    int end = begin + chunk, y, x, done = 0;
    unsigned reported = 99;
    if (end > job->window.y2) end = job->window.y2;
    /* Flags the job when the host's reported index differs from the one passed in, or the call is
       not on a spawned thread. */
    threads->multiThreadIndex(&reported);
    if (reported != index || !threads->multiThreadIsSpawnedThread()) job->badThreadIndex = 1;
    for (y = begin; y < end; ++y) {
        /* Abort is checked once per row; rows already finished still count. */
        if (effects->abort(job->effect)) break;
        for (x = job->window.x1; x < job->window.x2; ++x) {
            /* Pixels are four floats; the row comes from dstBounds.y1 and the byte stride, the
               column from dstBounds.x1, so pixel (x1+2, y1+1) sits at dst + dstRowBytes + 32
               bytes. */
            float* out = (float*)(job->dst + (y - job->dstBounds.y1) * job->dstRowBytes) + 4 * (x - job->dstBounds.x1);
            const float* in = NULL;
            int c;
            /* Pixels outside the source bounds, or any pixel when there is no source image, become
               transparent black. */
            if (job->src && y >= job->srcBounds.y1 && y < job->srcBounds.y2 && x >= job->srcBounds.x1 &&
                x < job->srcBounds.x2)
                in = (const float*)(job->src + (y - job->srcBounds.y1) * job->srcRowBytes) + 4 * (x - job->srcBounds.x1);
            /* Gain scales the three colour channels and leaves alpha unchanged. */
            for (c = 0; c < 4; ++c) out[c] = in ? (c < 3 ? (float)(in[c] * job->gain) : in[c]) : 0.0f;
        }
        ++done;
    }
    /* Each thread writes only its own slot, so only the shared total needs the lock. */
    job->rowsPerThread[index] = done;
    threads->mutexLock(job->mutex);
    job->rowsDone += done;
    threads->mutexUnLock(job->mutex);
}

/* Reads an image's data pointer, its four-int bounds starting at x1, and its row stride. */
static void fetch(OfxPropertySetHandle image, char** data, OfxRectI* bounds, int* rowBytes) {
    prop->propGetPointer(image, kOfxImagePropData, 0, (void**)data);
    prop->propGetIntN(image, kOfxImagePropBounds, 4, &bounds->x1);
    prop->propGetInt(image, kOfxImagePropRowBytes, 0, rowBytes);
}

/* Each case breaks one OFX rule against the output image or the gain parameter so the host's
   checks can record it; NORMAL and LEAK_IMAGE do nothing here. */
static void misbehave(int scenario, OfxImageEffectHandle effect, OfxPropertySetHandle image) {
    int i = 0;
    double d = 0.0;
    switch (scenario) {
        case WRONG_TYPE: prop->propGetInt(image, kOfxImageEffectPropComponents, 0, &i); break;
        case BAD_INDEX: prop->propGetDouble(image, kOfxImageEffectPropRenderScale, 5, &d); break;
        case READ_ONLY_WRITE: prop->propSetInt(image, kOfxImagePropRowBytes, 0, 0); break;
        /* Uses a handle made from a fixed integer instead of one obtained from the host. */
        case UNKNOWN_HANDLE: prop->propGetInt((OfxPropertySetHandle)(size_t)0x1234, kOfxImagePropRowBytes, 0, &i); break;
        case WRITE_IN_RENDER: param->paramSetValue(handleOf(effect, "gain"), 3.0); break;
        default: break;
    }
}

/* Reads time, window, scale and CUDA properties, then scenario, thread count and gain at that
   time, fetches the images, runs renderRows over threadCount host threads, logs the rows done and
   releases everything. */
static OfxStatus render(OfxImageEffectHandle effect, OfxPropertySetHandle in) {
    OfxImageClipHandle sourceClip, outputClip;
    OfxPropertySetHandle source = NULL, output = NULL;
    struct Job job;
    double time = 0.0, scale[2] = {1.0, 1.0};
    /* cuda stays -1 and stream NULL when the host does not set those properties, and the log shows
       that. */
    int scenario = 0, threadCount = 1, cuda = -1;
    void* stream = NULL;
    memset(&job, 0, sizeof job);
    job.effect = effect;
    prop->propGetDouble(in, kOfxPropTime, 0, &time);
    prop->propGetIntN(in, kOfxImageEffectPropRenderWindow, 4, &job.window.x1);
    prop->propGetDoubleN(in, kOfxImageEffectPropRenderScale, 2, scale);
    prop->propGetInt(in, kOfxImageEffectPropCudaEnabled, 0, &cuda);
    prop->propGetPointer(in, kOfxImageEffectPropCudaStream, 0, &stream);
    messages->message(effect, kOfxMessageLog, "fake.render", "cuda=%d stream=%p scale=%g", cuda, stream, scale[0]);
    param->paramGetValueAtTime(handleOf(effect, "scenario"), time, &scenario);
    param->paramGetValueAtTime(handleOf(effect, "threads"), time, &threadCount);
    param->paramGetValueAtTime(handleOf(effect, "gain"), time, &job.gain);

    effects->clipGetHandle(effect, kOfxImageEffectOutputClipName, &outputClip, NULL);
    effects->clipGetHandle(effect, kOfxImageEffectSimpleSourceClipName, &sourceClip, NULL);
    /* A missing output fails the render; a missing source only leaves job.src NULL, so every
       output pixel comes out black. */
    if (effects->clipGetImage(outputClip, time, NULL, &output) != kOfxStatOK) return kOfxStatFailed;
    if (effects->clipGetImage(sourceClip, time, NULL, &source) == kOfxStatOK)
        fetch(source, &job.src, &job.srcBounds, &job.srcRowBytes);
    fetch(output, &job.dst, &job.dstBounds, &job.dstRowBytes);
    /* The misbehaviour happens after both images are fetched and before the threads start. */
    misbehave(scenario, effect, output);

    threads->mutexCreate(&job.mutex, 0);
    /* One counter per thread, allocated through the host's memory suite so the host tracks it
       until it is freed below. */
    memory->memoryAlloc(effect, sizeof(int) * (size_t)threadCount, (void**)&job.rowsPerThread);
    threads->multiThread(renderRows, (unsigned)threadCount, &job);
    if (job.badThreadIndex) messages->message(effect, kOfxMessageError, "fake.threads", "thread index mismatch");
    messages->message(effect, kOfxMessageLog, "fake.rows", "rows=%d", job.rowsDone);
    memory->memoryFree(job.rowsPerThread);
    threads->mutexDestroy(job.mutex);

    /* LEAK_IMAGE skips releasing the source so the host is left with an unreleased image. */
    if (source && scenario != LEAK_IMAGE) effects->clipReleaseImage(source);
    effects->clipReleaseImage(output);
    return kOfxStatOK;
}

/* Uses the first preferred colourspace from the input set, or the source colourspace when in is
   NULL or the list is empty. */
static OfxStatus outputColourspace(OfxPropertySetHandle in, OfxPropertySetHandle out) {
    char* first = NULL;
    int n = 0;
    if (in && prop->propGetDimension(in, kOfxImageClipPropPreferredColourspaces, &n) == kOfxStatOK && n > 0)
        prop->propGetString(in, kOfxImageClipPropPreferredColourspaces, 0, &first);
    prop->propSetString(out, kOfxImageClipPropColourspace, 0, first ? first : "OfxColourspace_Source");
    return kOfxStatOK;
}

/* Dispatches on the action string; destroy and unload need no work, and any other action returns
   kOfxStatReplyDefault so the host applies its default. */
static OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle in, OfxPropertySetHandle out) {
    OfxImageEffectHandle effect = (OfxImageEffectHandle)handle;
    if (strcmp(action, kOfxActionLoad) == 0) return load();
    if (strcmp(action, kOfxActionDescribe) == 0) return describe(effect);
    if (strcmp(action, kOfxImageEffectActionDescribeInContext) == 0) return describeInContext(effect);
    if (strcmp(action, kOfxActionCreateInstance) == 0) return createInstance(effect);
    if (strcmp(action, kOfxActionInstanceChanged) == 0) return instanceChanged(effect, in);
    if (strcmp(action, kOfxImageEffectActionRender) == 0) return render(effect, in);
    if (strcmp(action, kOfxImageEffectActionGetOutputColourspace) == 0) return outputColourspace(in, out);
    if (strcmp(action, kOfxActionDestroyInstance) == 0 || strcmp(action, kOfxActionUnload) == 0) return kOfxStatOK;
    return kOfxStatReplyDefault;
}

/* API version 1 and plug-in version 2.7, the values the bundle tests check. */
static OfxPlugin plugin = {kOfxImageEffectPluginApi, 1, "com.corva.test.fake", 2, 7, setHost, mainEntry};

OfxExport int OfxGetNumberOfPlugins(void) { return 1; }

/* Only index 0 exists; any other index returns NULL. */
OfxExport OfxPlugin* OfxGetPlugin(int nth) { return nth == 0 ? &plugin : NULL; }
