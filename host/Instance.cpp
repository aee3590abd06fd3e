/*
 * Drives one effect instance through the plug-in's actions and records what the plug-in does to
 * it. The constructor copies the descriptor's clips and parameters, then applies the test's saved
 * values, keys and clip settings. create() then sends the create action, and destroy() or a failed
 * create retires the instance. Each public action method runs inside an Operation. The plug-in's
 * own parameter writes, taken by recordPluginWrite, are queued in pending_ and sent back as
 * plug-in-edited changes, either when the outermost Operation ends, on a manual flush, or at once
 * through deliverNow, as ChangeDelivery selects. The suites call fetchImage, releaseImage, the
 * edit-block methods and answerAbort, and actionFinished reports the images and edit blocks an
 * action left open.
 */
#include "host/Instance.h"

#include <stdexcept>

#include "host/Clip.h"
#include "host/Descriptor.h"
#include "host/Host.h"
#include "host/Param.h"
#include "host/Plugin.h"
#include "host/StandardProperties.h"
#include "host/TextFormat.h"
#include "host/detail/State.h"

namespace varnel::host {

using detail::StateLock;

namespace {

// More plug-in edits than this in one flush means they feed each other.
constexpr int kMaxPluginEditDeliveries = 10000;
// Immediate delivery nests actions; deeper than this means a loop.
constexpr int kMaxImmediateNesting = 32;

// kOfxStatReplyDefault counts as success, so an action the plug-in leaves to the host does not
// make a combined result fail.
bool failed(OfxStatus status) { return status != kOfxStatOK && status != kOfxStatReplyDefault; }

// Properties an instance takes over from its descriptor.
const char* const kInheritedSwitches[] = {
    kOfxImageEffectPropSupportsTiles,         kOfxImageEffectPropOpenGLRenderSupported,
    kOfxImageEffectPropCudaRenderSupported,   kOfxImageEffectPropCudaStreamSupported,
    kOfxImageEffectPropOpenCLRenderSupported, kOfxImageEffectPropMetalRenderSupported,
};

}  // namespace

// Brackets what the host does for one request of the test; when the outermost
// one ends, the plug-in's queued edits are sent back.
class Instance::Operation {
public:
    // Nested operations only raise the depth. The destructor's endOperation() lowers it, and only
    // the outermost one can flush, so queued edits go out after the whole request, including any
    // actions nested inside it.
    explicit Operation(Instance& instance) : instance_(instance) {
        StateLock lock;
        ++instance_.operationDepth_;
    }
    ~Operation() { instance_.endOperation(); }

private:
    Instance& instance_;
};

Instance::Instance(Plugin& plugin, const std::string& context, Descriptor& descriptor, const InstanceSetup& setup)
    : Effect(plugin, Kind::Instance, context, "instance of " + plugin.identifier() + " in " + context) {
    // The whole setup runs under the lock, before create() has sent any action.
    StateLock lock;
    const HostConfig& config = host().config();
    PropertySet& props = properties();
    defineEffectInstanceProperties(props, config, context);
    defineParamSetProperties(paramSetProperties());
    // Of the instance's parameter-set properties, only kOfxPropParamSetNeedsSyncing stays
    // writable; all the others become read-only.
    for (const std::string& name : paramSetProperties().names())
        paramSetProperties().setAccess(name, name == kOfxPropParamSetNeedsSyncing ? kReadWrite : kReadOnly);
    // A switch is copied only when both the instance and the descriptor define it, and it is
    // copied by its type on the instance. Switches that the host configuration left out are
    // therefore skipped.
    for (const char* name : kInheritedSwitches) {
        if (!props.has(name) || !descriptor.properties().has(name)) continue;
        if (props.type(name) == PropertyType::String)
            props.setString(name, 0, descriptor.properties().getString(name));
        else
            props.setInt(name, 0, descriptor.properties().getInt(name));
    }
    // The style comes from negotiatedColourStyle. The configuration is the first one in the
    // descriptor's list that the host also offers, for example descriptor [B, A] and host [A, B]
    // give B. With no shared configuration the style falls back to None and the configuration
    // stays empty.
    if (hasColourManagement(config)) {
        std::string style = negotiatedColourStyle(
            *config.colourManagementStyle, descriptor.properties().getString(kOfxImageEffectPropColourManagementStyle));
        std::string chosen;
        for (const std::string& c :
             descriptor.properties().getStrings(kOfxImageEffectPropColourManagementAvailableConfigs))
            for (const std::string& h : config.colourManagementConfigs)
                if (chosen.empty() && c == h) chosen = c;
        if (chosen.empty()) style = kOfxImageEffectColourManagementNone;
        props.setString(kOfxImageEffectPropColourManagementStyle, 0, style);
        props.setString(kOfxImageEffectPropColourManagementConfig, 0, chosen);
    }

    // Clips are copied before parameters, each from its descriptor counterpart, so the names keep
    // definition order.
    for (const auto& c : descriptor.clips()) addClip(std::make_unique<Clip>(*this, *c));
    for (const auto& p : descriptor.params()) addParam(std::make_unique<Param>(*this, *p));

    // A parameter whose persistent property is defined and 0 refuses setup values and keys; a
    // parameter without that property counts as persistent.
    auto restorable = [&](const std::string& name) -> Param& {
        Param& p = param(name);
        if (p.properties().has(kOfxParamPropPersistant) && !p.properties().getInt(kOfxParamPropPersistant))
            throw std::logic_error("parameter " + name + " is not persistent; a host would not restore it");
        return p;
    };
    for (const auto& [name, value] : setup.values) {
        Param& p = restorable(name);
        // Unchecked setup stores the value as given, skipping both checkValue and normalisation.
        if (setup.unchecked) {
            p.setUncheckedValue(value);
            continue;
        }
        // A rejected value throws std::invalid_argument with checkValue's message. An accepted one
        // is stored normalised through storeValue, not through recordPluginWrite, so nothing is
        // queued for delivery.
        const std::string problem = p.checkValue(value);
        if (!problem.empty()) throw std::invalid_argument(problem);
        p.storeValue(p.normalised(value));
    }
    // Keys are applied only after every setup value has been stored.
    for (const auto& [name, keys] : setup.keys) {
        Param& p = restorable(name);
        for (const auto& [time, value] : keys) setup.unchecked ? p.setUncheckedKey(time, value) : p.setKey(time, value);
    }
    // Clip settings and images come last, and an undefined clip name throws from clip().
    for (const auto& [name, colourspace] : setup.clipColourspaces) clip(name).setColourspace(colourspace);
    for (const auto& [name, state] : setup.clipPremultiplications) clip(name).setPremultiplication(state);
    for (const auto& [name, image] : setup.images) clip(name).setImage(image);
}

Instance::~Instance() = default;

void Instance::requireAlive(const char* what) const {
    if (!alive_) throw std::logic_error(std::string(what) + " on " + description() + ", which is not alive");
}

// alive_ is set before the create action so that the plug-in's parameter writes inside it are
// accepted. Afterwards alive_ holds only for kOfxStatOK, so kOfxStatReplyDefault also counts as a
// failed create here. On failure the queued edits are cleared, and the Operation then ends without
// flushing.
void Instance::create() {
    {
        Operation operation(*this);
        {
            StateLock lock;
            alive_ = true;  // the plug-in may already write its parameters
        }
        createStatus_ = plugin().callAction(kOfxActionCreateInstance, this, nullptr, nullptr);
        StateLock lock;
        alive_ = createStatus_ == kOfxStatOK;
        if (!alive_) pending_.clear();
    }
    // This runs after the Operation's scope has closed. Images still held from the failed create
    // are reported, and the clips, parameters and property sets are forgotten.
    if (!alive_) {
        StateLock lock;
        releaseLeftImages(nullptr, "its failed creation");
        retire();
    }
}

// A flush needs all of these: the outermost operation, AfterAction delivery, no flush already
// running, a live instance and queued edits. flushPending then runs outside the lock.
void Instance::endOperation() {
    bool flush = false;
    {
        StateLock lock;
        --operationDepth_;
        flush = operationDepth_ == 0 && !flushing_ && alive_ && !pending_.empty() &&
                host().config().changeDelivery == ChangeDelivery::AfterAction;
    }
    if (flush) flushPending();
}

OfxStatus Instance::flushPending() {
    {
        StateLock lock;
        // A flush started from inside a delivered change returns OK at once; the running loop
        // picks up whatever the nested writes queued.
        if (flushing_) return kOfxStatOK;
        flushing_ = true;
    }
    OfxStatus result = kOfxStatOK;
    int delivered = 0;
    // Each change is taken under the lock and sent without it, so edits the plug-in queues during
    // a delivery join the same loop. The loop stops when the queue is empty or the instance is no
    // longer alive. Past 10000 deliveries the remaining changes are dropped and reported as a
    // misuse.
    for (;;) {
        PendingChange change;
        {
            StateLock lock;
            if (pending_.empty() || !alive_) break;
            if (++delivered > kMaxPluginEditDeliveries) {
                host().reportMisuse("the plug-in's own parameter edits keep causing new ones (" +
                                    std::to_string(kMaxPluginEditDeliveries) + " sent back, more pending)");
                pending_.clear();
                break;
            }
            change = pending_.front();
            pending_.pop_front();
        }
        // The first failing status is kept and later failures do not replace it; every remaining
        // change is still sent.
        const OfxStatus status = sendChange(kOfxTypeParameter, change.param, kOfxChangePluginEdited, change.time);
        if (!failed(result) && failed(status)) result = status;
    }
    StateLock lock;
    flushing_ = false;
    return result;
}

size_t Instance::pendingChangeCount() const {
    StateLock lock;
    return pending_.size();
}

// Flushes under any ChangeDelivery, including Manual, where nothing else sends the queue.
OfxStatus Instance::deliverPendingChanges() {
    requireAlive("deliverPendingChanges");
    return flushPending();
}

// Sends one plug-in edit back at once. Each nested call raises immediateDepth_, and at 32 levels
// the change is reported and dropped instead of sent. A dead instance sends nothing.
void Instance::deliverNow(const std::string& param, double time) {
    {
        StateLock lock;
        if (!alive_) return;
        if (immediateDepth_ >= kMaxImmediateNesting) {
            host().reportMisuse("plug-in edits sent back at once nest deeper than " +
                                std::to_string(kMaxImmediateNesting) + " actions; not sending " + param);
            return;
        }
        ++immediateDepth_;
    }
    sendChange(kOfxTypeParameter, param, kOfxChangePluginEdited, time);
    StateLock lock;
    --immediateDepth_;
}

// Wraps instanceChanged in begin and end actions that carry the reason, and sends the end action
// even when begin or changed failed. The result is a failing changed status first, then a failing
// begin, then a failing end, otherwise changed's status. Example: begin fails, changed returns OK
// and end fails, so begin's status is returned.
OfxStatus Instance::sendChange(const std::string& type, const std::string& name, const std::string& reason,
                               double time) {
    PropertySet reasonArgs(host(), PropertySetKind::ActionInArgs, "instance-changed bracket arguments");
    reasonArgs.defineString(kOfxPropChangeReason, 1, kReadOnly, {reason});
    const OfxStatus begin = plugin().callAction(kOfxActionBeginInstanceChanged, this, &reasonArgs, nullptr);
    const OfxStatus changed = instanceChanged(type, name, reason, time);
    const OfxStatus end = plugin().callAction(kOfxActionEndInstanceChanged, this, &reasonArgs, nullptr);
    if (failed(changed)) return changed;
    return failed(begin) ? begin : failed(end) ? end : changed;
}

// Sends only the begin bracket, with no instanceChanged and no end action.
OfxStatus Instance::beginInstanceChanged(const std::string& reason) {
    requireAlive("beginInstanceChanged");
    Operation operation(*this);
    PropertySet args(host(), PropertySetKind::ActionInArgs, "begin-instance-changed arguments");
    args.defineString(kOfxPropChangeReason, 1, kReadOnly, {reason});
    return plugin().callAction(kOfxActionBeginInstanceChanged, this, &args, nullptr);
}

OfxStatus Instance::endInstanceChanged(const std::string& reason) {
    requireAlive("endInstanceChanged");
    Operation operation(*this);
    PropertySet args(host(), PropertySetKind::ActionInArgs, "end-instance-changed arguments");
    args.defineString(kOfxPropChangeReason, 1, kReadOnly, {reason});
    return plugin().callAction(kOfxActionEndInstanceChanged, this, &args, nullptr);
}

// Every call is recorded in changes_ together with the plug-in's status, including the calls that
// sendChange makes for user and plug-in edits.
OfxStatus Instance::instanceChanged(const std::string& type, const std::string& name, const std::string& reason,
                                    double time, OfxPointD renderScale) {
    requireAlive("instanceChanged");
    Operation operation(*this);
    PropertySet args(host(), PropertySetKind::ActionInArgs, "instance-changed arguments");
    args.defineString(kOfxPropType, 1, kReadOnly, {type});
    args.defineString(kOfxPropName, 1, kReadOnly, {name});
    args.defineString(kOfxPropChangeReason, 1, kReadOnly, {reason});
    args.defineDouble(kOfxPropTime, 1, kReadOnly, {time});
    args.defineDouble(kOfxImageEffectPropRenderScale, 2, kReadOnly, {renderScale.x, renderScale.y});
    const OfxStatus status = plugin().callAction(kOfxActionInstanceChanged, this, &args, nullptr);
    StateLock lock;
    changes_.push_back({type, name, reason, time, status});
    return status;
}

// The value is set before the Operation opens, so an unknown name throws before any action is
// sent; the change is then reported at the host's current time.
OfxStatus Instance::userEdit(const std::string& name, const ParamValue& value) {
    requireAlive("userEdit");
    param(name).setValue(value);
    Operation operation(*this);
    return sendChange(kOfxTypeParameter, name, kOfxChangeUserEdited, host().currentTime());
}

// Stores a key at the given time instead of the plain value, and reports the change at that same
// time.
OfxStatus Instance::userEditAtTime(const std::string& name, double time, const ParamValue& value) {
    requireAlive("userEditAtTime");
    param(name).setKey(time, value);
    Operation operation(*this);
    return sendChange(kOfxTypeParameter, name, kOfxChangeUserEdited, time);
}

OfxStatus Instance::pressButton(const std::string& name) {
    requireAlive("pressButton");
    // Only a push button is accepted here; pressing it stores nothing and sends just a user-edited
    // change.
    if (param(name).type() != kOfxParamTypePushButton) throw std::logic_error(name + " is not a push button");
    Operation operation(*this);
    return sendChange(kOfxTypeParameter, name, kOfxChangeUserEdited, host().currentTime());
}

OfxStatus Instance::clipChanged(const std::string& name, const std::string& reason) {
    requireAlive("clipChanged");
    // Called only for its check: an undefined clip name throws before any action is sent.
    clip(name);
    Operation operation(*this);
    return sendChange(kOfxTypeClip, name, reason, host().currentTime());
}

// Moves the host's timeline first. It then sends a time change for each parameter that has a value
// kind and at least one key, skipping unanimated ones. After sending all of them it returns the
// first failure.
OfxStatus Instance::changeTime(double time) {
    requireAlive("changeTime");
    host().setCurrentTime(time);
    Operation operation(*this);
    OfxStatus result = kOfxStatOK;
    for (const std::string& name : paramNames()) {
        if (param(name).info().kind == ValueKind::None || param(name).keyCount() == 0) continue;
        const OfxStatus status = sendChange(kOfxTypeParameter, name, kOfxChangeTime, time);
        if (!failed(result) && failed(status)) result = status;
    }
    return result;
}

OfxStatus Instance::render(const RenderArgs& a) {
    requireAlive("render");
    Operation operation(*this);
    const HostConfig& config = host().config();
    const bool v15 = isOfx15(config);
    // The GPU switches are defined only at OFX 1.5 with GPU rendering on, and each one only when
    // the test set its optional. The CUDA stream pointer also needs cudaStreamSupported to be
    // exactly "true".
    auto defineGpuSwitches = [&](PropertySet& args) {
        if (!v15 || !config.gpuRender) return;
        if (a.cudaEnabled) {
            args.defineInt(kOfxImageEffectPropCudaEnabled, 1, kReadOnly, {*a.cudaEnabled ? 1 : 0});
            if (config.cudaStreamSupported == "true")
                args.definePointer(kOfxImageEffectPropCudaStream, 1, kReadOnly, {a.cudaStream});
        }
        if (a.openCLEnabled) {
            args.defineInt(kOfxImageEffectPropOpenCLEnabled, 1, kReadOnly, {*a.openCLEnabled ? 1 : 0});
            args.definePointer(kOfxImageEffectPropOpenCLCommandQueue, 1, kReadOnly, {a.openCLQueue});
        }
        if (a.metalEnabled) {
            args.defineInt(kOfxImageEffectPropMetalEnabled, 1, kReadOnly, {*a.metalEnabled ? 1 : 0});
            args.definePointer(kOfxImageEffectPropMetalCommandQueue, 1, kReadOnly, {a.metalQueue});
        }
    };
    // The begin and end sequence arguments cover a one-frame range at the render time, with a step
    // of 1.
    auto sequenceArgs = [&](PropertySet& args) {
        args.defineDouble(kOfxImageEffectPropFrameRange, 2, kReadOnly, {a.time, a.time});
        args.defineDouble(kOfxImageEffectPropFrameStep, 1, kReadOnly, {1.0});
        args.defineInt(kOfxPropIsInteractive, 1, kReadOnly, {a.interactiveRender ? 1 : 0});
        args.defineDouble(kOfxImageEffectPropRenderScale, 2, kReadOnly, {a.renderScale.x, a.renderScale.y});
        args.defineInt(kOfxImageEffectPropSequentialRenderStatus, 1, kReadOnly, {a.sequentialRender ? 1 : 0});
        args.defineInt(kOfxImageEffectPropInteractiveRenderStatus, 1, kReadOnly, {a.interactiveRender ? 1 : 0});
        defineGpuSwitches(args);
    };

    if (a.bracketWithSequence) {
        PropertySet begin(host(), PropertySetKind::ActionInArgs, "begin-sequence-render arguments");
        sequenceArgs(begin);
        const OfxStatus status =
            plugin().callAction(kOfxImageEffectActionBeginSequenceRender, this, &begin, nullptr, a.renderScale);
        // A failing begin-sequence action stops here, so neither the render nor the end-sequence
        // action is sent.
        if (failed(status)) return status;
    }
    PropertySet args(host(), PropertySetKind::ActionInArgs, "render arguments");
    args.defineDouble(kOfxPropTime, 1, kReadOnly, {a.time});
    args.defineString(kOfxImageEffectPropFieldToRender, 1, kReadOnly, {a.field});
    args.defineInt(kOfxImageEffectPropRenderWindow, 4, kReadOnly, {a.window.x1, a.window.y1, a.window.x2, a.window.y2});
    args.defineDouble(kOfxImageEffectPropRenderScale, 2, kReadOnly, {a.renderScale.x, a.renderScale.y});
    args.defineInt(kOfxImageEffectPropSequentialRenderStatus, 1, kReadOnly, {a.sequentialRender ? 1 : 0});
    args.defineInt(kOfxImageEffectPropInteractiveRenderStatus, 1, kReadOnly, {a.interactiveRender ? 1 : 0});
    args.defineInt(kOfxImageEffectPropRenderQualityDraft, 1, kReadOnly, {a.draft ? 1 : 0});
    // Whenever GPU properties are defined at all, OpenGL is reported as disabled, at either OFX
    // level.
    if (config.gpuRender) args.defineInt(kOfxImageEffectPropOpenGLEnabled, 1, kReadOnly, {0});
    defineGpuSwitches(args);
    const OfxStatus status = plugin().callAction(kOfxImageEffectActionRender, this, &args, nullptr, a.renderScale);
    // End-sequence is sent even after a failed render, but its failure is returned only when the
    // render itself succeeded.
    if (a.bracketWithSequence) {
        PropertySet end(host(), PropertySetKind::ActionInArgs, "end-sequence-render arguments");
        sequenceArgs(end);
        const OfxStatus endStatus =
            plugin().callAction(kOfxImageEffectActionEndSequenceRender, this, &end, nullptr, a.renderScale);
        if (!failed(status) && failed(endStatus)) return endStatus;
    }
    return status;
}

// Works only at OFX 1.5. Without a preferred list the in-args are null. The out colourspace starts
// empty, so a plug-in that leaves it alone yields an empty string next to its status.
OutputColourspace Instance::getOutputColourspace(std::optional<std::vector<std::string>> preferred) {
    requireAlive("getOutputColourspace");
    if (!isOfx15(host().config())) throw std::logic_error("a 1.4 host does not send the output-colourspace action");
    Operation operation(*this);
    std::unique_ptr<PropertySet> in;
    if (preferred) {
        in = std::make_unique<PropertySet>(host(), PropertySetKind::ActionInArgs, "output-colourspace arguments");
        in->defineString(kOfxImageClipPropPreferredColourspaces, 0, kReadOnly, *preferred);
    }
    PropertySet out(host(), PropertySetKind::ActionOutArgs, "output-colourspace results");
    out.defineString(kOfxImageClipPropColourspace, 1, kReadWrite, {""});
    const OfxStatus status =
        plugin().callAction(kOfxImageEffectActionGetOutputColourspace, this, in.get(), &out, OfxPointD{1.0, 1.0});
    return {status, out.getString(kOfxImageClipPropColourspace)};
}

ClipPreferences Instance::getClipPreferences() {
    requireAlive("getClipPreferences");
    Operation operation(*this);
    // The out-args start with each clip's current components, depth and pixel aspect ratio plus
    // the host defaults, so any value the plug-in does not set reads back unchanged.
    PropertySet out(host(), PropertySetKind::ActionOutArgs, "clip-preferences results");
    for (const std::string& name : clipNames()) {
        PropertySet& clipProps = clip(name).properties();
        out.defineString(kOfxImageClipPropComponentsPrefix + name, 1, kReadWrite,
                         {clipProps.getString(kOfxImageEffectPropComponents)});
        out.defineString(kOfxImageClipPropDepthPrefix + name, 1, kReadWrite,
                         {clipProps.getString(kOfxImageEffectPropPixelDepth)});
        out.defineDouble(kOfxImageClipPropParPrefix + name, 1, kReadWrite,
                         {clipProps.getDouble(kOfxImagePropPixelAspectRatio)});
    }
    out.defineDouble(kOfxImageEffectPropFrameRate, 1, kReadWrite, {host().config().frameRate});
    out.defineString(kOfxImageClipPropFieldOrder, 1, kReadWrite, {kOfxImageFieldNone});
    out.defineString(kOfxImageEffectPropPreMultiplication, 1, kReadWrite, {kOfxImageUnPreMultiplied});
    out.defineInt(kOfxImageClipPropContinuousSamples, 1, kReadWrite, {0});
    out.defineInt(kOfxImageEffectFrameVarying, 1, kReadWrite, {0});
    ClipPreferences result;
    // The clip-preferences action gets null in-args.
    result.status = plugin().callAction(kOfxImageEffectActionGetClipPreferences, this, nullptr, &out);
    StateLock lock;
    for (const std::string& name : out.names()) {
        const Property& p = *out.find(name);
        std::string text;
        // Each out property becomes text, with multiple dimensions joined by ", "; a two-value
        // property reads back as "a, b".
        for (int i = 0; i < p.dimension(); ++i) text += (i ? ", " : "") + p.valueText(i);
        result.values[name] = text;
    }
    return result;
}

OfxStatus Instance::sendWithoutArguments(const char* action) {
    requireAlive(action);
    Operation operation(*this);
    return plugin().callAction(action, this, nullptr, nullptr);
}

OfxStatus Instance::beginInstanceEdit() { return sendWithoutArguments(kOfxActionBeginInstanceEdit); }
OfxStatus Instance::endInstanceEdit() { return sendWithoutArguments(kOfxActionEndInstanceEdit); }
OfxStatus Instance::syncPrivateData() { return sendWithoutArguments(kOfxActionSyncPrivateData); }
OfxStatus Instance::purgeCaches() { return sendWithoutArguments(kOfxActionPurgeCaches); }

// Queued edits are dropped before the destroy action. No Operation brackets the action, so no
// flush follows it.
OfxStatus Instance::destroy() {
    requireAlive("destroy");
    {
        StateLock lock;
        pending_.clear();
    }
    const OfxStatus status = plugin().callAction(kOfxActionDestroyInstance, this, nullptr, nullptr);
    StateLock lock;
    // The instance is dead whatever status the plug-in returns. Images still held and an open edit
    // block are reported before it is retired, and the plug-in's status is returned even on
    // failure.
    alive_ = false;
    releaseLeftImages(nullptr, "its destruction");
    if (openEditBlock_ >= 0)
        host().reportMisuse("edit block \"" + editBlocks_[openEditBlock_].name +
                            "\" still open when the instance was destroyed");
    retire();
    return status;
}

void Instance::setClipImage(const std::string& name, std::shared_ptr<ImageBuffer> image) {
    clip(name).setImage(std::move(image));
}

void Instance::setClipImageAt(const std::string& name, double time, std::shared_ptr<ImageBuffer> image) {
    clip(name).setImageAt(time, std::move(image));
}

void Instance::setClipColourspace(const std::string& name, std::optional<std::string> colourspace) {
    clip(name).setColourspace(std::move(colourspace));
}

void Instance::setAbort(bool abort) {
    StateLock lock;
    abort_ = abort;
    // Clears any countdown set by abortAfterQueries, so this fixed answer applies from now on.
    abortAfter_ = -1;
}

void Instance::abortAfterQueries(int queries) {
    StateLock lock;
    // Example: after abortAfterQueries(2) the first two queries answer 0 and the third and later
    // ones answer 1; the query count restarts at 0.
    abortAfter_ = queries;
    abortQueries_ = 0;
}

int Instance::abortQueries() const {
    StateLock lock;
    return abortQueries_;
}

int Instance::answerAbort() {
    // Every query is counted, including those answered 0.
    ++abortQueries_;
    if (abortAfter_ >= 0) return abortQueries_ > abortAfter_ ? 1 : 0;
    return abort_ ? 1 : 0;
}

std::vector<ParamWrite> Instance::paramWrites() const {
    StateLock lock;
    return writes_;
}

std::vector<EditBlock> Instance::editBlocks() const {
    StateLock lock;
    return editBlocks_;
}

std::vector<ChangeEvent> Instance::changes() const {
    StateLock lock;
    return changes_;
}

std::vector<ImageFetch> Instance::imageFetches() const {
    StateLock lock;
    return fetches_;
}

int Instance::liveImageCount() const {
    StateLock lock;
    return static_cast<int>(liveImages_.size());
}

void Instance::clearRecords() {
    StateLock lock;
    writes_.clear();
    editBlocks_.clear();
    changes_.clear();
    fetches_.clear();
    openEditBlock_ = -1;
    // Live images keep their handles but lose their fetch index, so releasing one later marks no
    // fetch record. An open edit block is forgotten without a misuse.
    for (auto& [props, image] : liveImages_) image.fetch = -1;
}

void Instance::actionFinished(const detail::ActionContext& context) {
    StateLock lock;
    // Reports and drops the images fetched in this action, then force-closes an edit block only if
    // it was opened in this same action, matched by the context's address.
    releaseLeftImages(&context, "the end of the action");
    if (openEditBlock_ >= 0 && editBlockAction_ == &context) {
        host().reportMisuse("edit block \"" + editBlocks_[openEditBlock_].name + "\" opened in " + context.action +
                            " was not closed by its end");
        editBlocks_[openEditBlock_].closed = true;
        openEditBlock_ = -1;
        editBlockAction_ = nullptr;
    }
}

void Instance::releaseLeftImages(const detail::ActionContext* action, const char* when) {
    // A null action reports and drops every live image; otherwise only those fetched in that
    // action are affected.
    for (auto it = liveImages_.begin(); it != liveImages_.end();) {
        if (action && it->second.action != action) {
            ++it;
            continue;
        }
        host().reportMisuse(it->first->description() + (action ? " fetched in " + action->action : std::string()) +
                            " was not released by " + when);
        it = liveImages_.erase(it);
    }
}

// Every fetch is recorded, served or not, and a clip with no image at that time gives null. A
// served image gets its own property set, owned by liveImages_ and keyed by its address, which is
// the handle the plug-in receives. Its scale is the current action's render scale, or 1 outside an
// action.
PropertySet* Instance::fetchImage(Clip& clip, double time, const OfxRectD* region) {
    const detail::ActionContext* action = detail::currentAction();
    ImageFetch fetch;
    fetch.clip = clip.name();
    fetch.time = time;
    if (region) fetch.region = *region;
    fetch.action = action ? action->action : "";
    std::shared_ptr<ImageBuffer> image = clip.imageAt(time);
    if (image) {
        fetch.served = true;
        auto props = std::make_unique<PropertySet>(host(), PropertySetKind::Image,
                                                   "image of clip " + clip.name() + " at time " + formatDouble(time));
        const OfxPointD scale = action ? action->renderScale : OfxPointD{1.0, 1.0};
        // The label is the clip name plus a serial that counts across the instance's fetches, for
        // example "Source:3" for its third served image.
        defineImageProperties(*props, *image, scale, clip.name() + ":" + std::to_string(++imageSerial_));
        PropertySet* handle = props.get();
        // The index stored is the position the fetch record takes when it is pushed on the next
        // line.
        liveImages_[handle] = LiveImage{std::move(props), image, static_cast<int>(fetches_.size()), action};
        fetches_.push_back(fetch);
        return handle;
    }
    fetches_.push_back(fetch);
    return nullptr;
}

// Returns false for a handle that is not live, such as one already released; the fetch record is
// marked only while its index is still set.
bool Instance::releaseImage(PropertySet* image) {
    auto it = liveImages_.find(image);
    if (it == liveImages_.end()) return false;
    if (it->second.fetch >= 0) fetches_[static_cast<size_t>(it->second.fetch)].released = true;
    liveImages_.erase(it);
    return true;
}

// An explicit time stores a key at that time. With no time but existing keys, a key is stored at
// the host's current time. Otherwise the plain value is stored and keyed is false. The write is
// recorded with the open block's index, and the block lists the write's index.
bool Instance::recordPluginWrite(Param& p, const ParamValue& value, std::optional<double> time) {
    const double now = host().currentTime();
    const ParamValue stored = p.normalised(value);
    bool keyed = true;
    if (time)
        p.storeKey(*time, stored);
    else if (!p.keys().empty())
        p.storeKey(now, stored);
    else {
        p.storeValue(stored);
        keyed = false;
    }
    const detail::ActionContext* action = detail::currentAction();
    if (openEditBlock_ >= 0) editBlocks_[openEditBlock_].writes.push_back(static_cast<int>(writes_.size()));
    writes_.push_back({p.name(), stored, time, now, keyed, action ? action->action : "", openEditBlock_});
    // The change is queued at the explicit time, or else at the host's current time.
    return queuePluginChange(p.name(), time.value_or(now));
}

bool Instance::queuePluginChange(const std::string& param, double time) {
    // Under Immediate delivery nothing is queued and true is returned; under every other mode the
    // change is queued and false is returned.
    if (host().config().changeDelivery == ChangeDelivery::Immediate) return true;
    pending_.push_back({param, time});
    return false;
}

OfxStatus Instance::beginEditBlock(const std::string& name) {
    const detail::ActionContext* action = detail::currentAction();
    // Allowed only inside an instanceChanged action or its begin and end brackets sent to this
    // same instance, and only one block at a time. Both other cases are misuses that return
    // kOfxStatFailed and record no block.
    const bool allowed = action && action->instance == this &&
                         (action->action == kOfxActionInstanceChanged ||
                          action->action == kOfxActionBeginInstanceChanged ||
                          action->action == kOfxActionEndInstanceChanged);
    if (!allowed) {
        host().reportMisuse("paramEditBegin(\"" + name + "\") outside an instance-changed action of " + description());
        return kOfxStatFailed;
    }
    if (openEditBlock_ >= 0) {
        host().reportMisuse("paramEditBegin(\"" + name + "\") while the edit block \"" +
                            editBlocks_[openEditBlock_].name + "\" is open");
        return kOfxStatFailed;
    }
    editBlocks_.push_back({name, {}, false});
    openEditBlock_ = static_cast<int>(editBlocks_.size()) - 1;
    editBlockAction_ = action;
    return kOfxStatOK;
}

OfxStatus Instance::endEditBlock() {
    if (openEditBlock_ < 0) {
        host().reportMisuse("paramEditEnd without an open edit block on " + description());
        return kOfxStatFailed;
    }
    // The open block is closed whatever action it was opened in.
    editBlocks_[openEditBlock_].closed = true;
    openEditBlock_ = -1;
    editBlockAction_ = nullptr;
    return kOfxStatOK;
}

}  // namespace varnel::host
