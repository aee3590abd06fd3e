// An effect instance: the actions a host sends it, the edits a user makes,
// the images it is given, and the record of what the plug-in did to it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Effect.h"
#include "host/ImageBuffer.h"
#include "host/ParamValue.h"
#include "host/Records.h"

namespace varnel::host {

class Descriptor;
class Param;
namespace detail {
struct ActionContext;
}

// What a host restores before kOfxActionCreateInstance: saved values and
// animation of persistent parameters, and the clips' tags and images.
struct InstanceSetup {
    std::map<std::string, ParamValue> values;
    std::map<std::string, std::map<double, ParamValue>> keys;
    std::map<std::string, std::string> clipColourspaces;
    std::map<std::string, std::string> clipPremultiplications;  // kOfxImagePreMultiplied, ...
    std::map<std::string, std::shared_ptr<ImageBuffer>> images;
    // Restore the values and keys as a damaged project holds them, without
    // the checks of a user's edit (Param::setUncheckedValue).
    bool unchecked = false;
};

struct RenderArgs {
    double time = 0.0;
    OfxRectI window{0, 0, 0, 0};
    OfxPointD renderScale{1.0, 1.0};
    std::string field = kOfxImageFieldNone;
    bool sequentialRender = false;
    bool interactiveRender = false;
    bool draft = false;
    // Bracket the render with begin and end sequence render, as hosts do.
    bool bracketWithSequence = true;
    // The GPU switches; nullopt leaves the property out of the arguments. A
    // 1.4 host never sends them.
    std::optional<bool> cudaEnabled;
    void* cudaStream = nullptr;  // sent with cudaEnabled when the host supports streams
    std::optional<bool> openCLEnabled;
    void* openCLQueue = nullptr;
    std::optional<bool> metalEnabled;
    void* metalQueue = nullptr;
};

struct OutputColourspace {
    OfxStatus status = kOfxStatOK;
    std::string colourspace;  // what the plug-in set, empty when it set nothing
};

struct ClipPreferences {
    OfxStatus status = kOfxStatOK;
    std::map<std::string, std::string> values;  // every out-argument, as text
};

class Instance : public Effect {
public:
    Instance(Plugin& plugin, const std::string& context, Descriptor& descriptor, const InstanceSetup& setup);
    ~Instance() override;

    OfxStatus createStatus() const { return createStatus_; }
    bool alive() const { return alive_; }

    // Actions, one each.
    OfxStatus beginInstanceChanged(const std::string& reason);
    OfxStatus endInstanceChanged(const std::string& reason);
    OfxStatus instanceChanged(const std::string& type, const std::string& name, const std::string& reason, double time,
                              OfxPointD renderScale = {1.0, 1.0});
    OfxStatus render(const RenderArgs& args);
    OutputColourspace getOutputColourspace(std::optional<std::vector<std::string>> preferred);  // nullopt: null inArgs
    ClipPreferences getClipPreferences();
    // kOfxActionBeginInstanceEdit and kOfxActionEndInstanceEdit, with null inArgs.
    OfxStatus beginInstanceEdit();
    OfxStatus endInstanceEdit();
    OfxStatus syncPrivateData();
    OfxStatus purgeCaches();
    OfxStatus destroy();

    // What a host does when the user acts: change the value (a key when the
    // parameter is animated), then send begin / instance changed / end with
    // the reason kOfxChangeUserEdited at the current time.
    OfxStatus userEdit(const std::string& param, const ParamValue& value);
    OfxStatus userEditAtTime(const std::string& param, double time, const ParamValue& value);
    OfxStatus pressButton(const std::string& param);
    OfxStatus clipChanged(const std::string& clip, const std::string& reason = kOfxChangeUserEdited);
    // Moves the host's time; every animated parameter gets kOfxChangeTime.
    OfxStatus changeTime(double time);

    // The plug-in's own writes not yet sent back (ChangeDelivery::Manual).
    size_t pendingChangeCount() const;
    OfxStatus deliverPendingChanges();

    // Images and clips.
    void setClipImage(const std::string& clip, std::shared_ptr<ImageBuffer> image);
    void setClipImageAt(const std::string& clip, double time, std::shared_ptr<ImageBuffer> image);
    void setClipColourspace(const std::string& clip, std::optional<std::string> colourspace);

    // The image effect suite's abort: answers `abort`, or turns to yes after
    // the given number of queries.
    void setAbort(bool abort);
    void abortAfterQueries(int queries);
    int abortQueries() const;

    // Records, in order.
    std::vector<ParamWrite> paramWrites() const;
    std::vector<EditBlock> editBlocks() const;
    std::vector<ChangeEvent> changes() const;
    std::vector<ImageFetch> imageFetches() const;
    int liveImageCount() const;
    void clearRecords();

    // Used by the host and its suites; the state lock is held unless noted.
    void create();                                              // the create-instance action; without the lock
    void actionFinished(const detail::ActionContext& context);  // without the lock
    PropertySet* fetchImage(Clip& clip, double time, const OfxRectD* region);
    bool releaseImage(PropertySet* image);
    int answerAbort();
    // Stores and records a write by the plug-in; true when it is to be sent
    // back at once (ChangeDelivery::Immediate).
    bool recordPluginWrite(Param& param, const ParamValue& value, std::optional<double> time);
    // Queues a change the plug-in made other than a write (keys removed,
    // a copy); true when it is to be sent back at once.
    bool queuePluginChange(const std::string& param, double time);
    void deliverNow(const std::string& param, double time);  // without the lock
    OfxStatus beginEditBlock(const std::string& name);
    OfxStatus endEditBlock();

private:
    struct LiveImage {
        std::unique_ptr<PropertySet> properties;
        std::shared_ptr<ImageBuffer> buffer;  // kept alive while the plug-in holds it
        int fetch;
        const detail::ActionContext* action;
    };
    struct PendingChange {
        std::string param;
        double time;
    };
    class Operation;

    void requireAlive(const char* what) const;
    // An action whose inArgs and outArgs the standard leaves null.
    OfxStatus sendWithoutArguments(const char* action);
    OfxStatus sendChange(const std::string& type, const std::string& name, const std::string& reason, double time);
    void endOperation();
    OfxStatus flushPending();
    void releaseLeftImages(const detail::ActionContext* action, const char* when);

    OfxStatus createStatus_ = kOfxStatFailed;
    bool alive_ = false;
    bool abort_ = false;
    int abortAfter_ = -1;
    int abortQueries_ = 0;
    int operationDepth_ = 0;
    bool flushing_ = false;
    int immediateDepth_ = 0;
    int imageSerial_ = 0;
    int openEditBlock_ = -1;
    const detail::ActionContext* editBlockAction_ = nullptr;
    std::deque<PendingChange> pending_;
    std::map<PropertySet*, LiveImage> liveImages_;
    std::vector<ParamWrite> writes_;
    std::vector<EditBlock> editBlocks_;
    std::vector<ChangeEvent> changes_;
    std::vector<ImageFetch> fetches_;
};

}  // namespace varnel::host
