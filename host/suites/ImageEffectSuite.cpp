// The image effect suite: effect and clip handles, clip definition, images
// from the clips' test-supplied buffers, the abort query, image memory.
#include <string>
#include <vector>

#include "host/Clip.h"
#include "host/Descriptor.h"
#include "host/Host.h"
#include "host/Instance.h"
#include "host/TextFormat.h"
#include "host/detail/State.h"
#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// Misuse reports from the lookups below pass a null host, because no host is known until the
// handle resolves.
void misuse(Host* host, const std::string& message) { reportMisuse(host, message); }

// Resolves an effect handle only if it is registered as an Effect, so a stale or foreign pointer
// is reported and never dereferenced.
Effect* effectOf(OfxImageEffectHandle handle, const char* call) {
    Effect* e = detail::lookupHandle<Effect>(handle, detail::HandleKind::Effect);
    if (!e) misuse(nullptr, std::string(call) + " on an unknown image effect handle " + formatPointer(handle));
    return e;
}

Clip* clipOf(OfxImageClipHandle handle, const char* call) {
    Clip* c = detail::lookupHandle<Clip>(handle, detail::HandleKind::Clip);
    if (!c) misuse(nullptr, std::string(call) + " on an unknown clip handle " + formatPointer(handle));
    return c;
}

// A clip of a live instance, for the calls that need images.
Instance* instanceOfClip(Clip& clip, const char* call) {
    // Image calls need a clip that belongs to an instance. A descriptor's clip, or a clip whose
    // owner is not an instance, is misuse.
    if (clip.isDescriptor() || clip.owner().kind() != Effect::Kind::Instance) {
        misuse(&clip.owner().host(), std::string(call) + " on the descriptor's clip " + clip.name());
        return nullptr;
    }
    auto* instance = static_cast<Instance*>(&clip.owner());
    // The handle may still be registered after its instance stopped being alive, so this is
    // checked separately.
    if (!instance->alive()) {
        misuse(&clip.owner().host(),
               std::string(call) + " on clip " + clip.name() + " of an instance that is not alive");
        return nullptr;
    }
    return instance;
}

template <class T>
bool needOut(Host& host, T* out, const char* call) {
    // Reports a null destination and returns false so the caller can answer kOfxStatErrValue.
    if (!out) misuse(&host, std::string(call) + " with a null destination");
    return out != nullptr;
}

OfxStatus getPropertySet(OfxImageEffectHandle effect, OfxPropertySetHandle* propHandle) {
    StateLock lock;
    Effect* e = effectOf(effect, "getPropertySet");
    if (!e) return kOfxStatErrBadHandle;
    if (!needOut(e->host(), propHandle, "getPropertySet")) return kOfxStatErrValue;
    *propHandle = e->properties().handle();
    return kOfxStatOK;
}

OfxStatus getParamSet(OfxImageEffectHandle effect, OfxParamSetHandle* paramSet) {
    StateLock lock;
    Effect* e = effectOf(effect, "getParamSet");
    if (!e) return kOfxStatErrBadHandle;
    if (!needOut(e->host(), paramSet, "getParamSet")) return kOfxStatErrValue;
    *paramSet = e->paramSetHandle();
    return kOfxStatOK;
}

OfxStatus clipDefine(OfxImageEffectHandle effect, const char* name, OfxPropertySetHandle* propertySet) {
    StateLock lock;
    Effect* e = effectOf(effect, "clipDefine");
    if (!e) return kOfxStatErrBadHandle;
    const std::string what = std::string("clipDefine(") + (name ? name : "null") + ")";
    // Clips can be defined only on a context descriptor whose properties are not yet frozen, which
    // means only during describe-in-context.
    if (e->kind() != Effect::Kind::ContextDescriptor || e->properties().frozen()) {
        misuse(&e->host(), what + " on " + e->description() + ", outside describe-in-context");
        return kOfxStatErrValue;
    }
    if (!name) {
        misuse(&e->host(), what + " with a null name");
        return kOfxStatErrValue;
    }
    // A second clip with the same name is refused with kOfxStatErrExists, and the first clip stays
    // as it was.
    if (e->findClip(name)) {
        misuse(&e->host(), what + ": a clip of that name is already defined");
        return kOfxStatErrExists;
    }
    Clip& c = e->addClip(std::make_unique<Clip>(*e, name));
    // The property set destination is optional here, unlike the clip's own creation.
    if (propertySet) *propertySet = c.properties().handle();
    return kOfxStatOK;
}

OfxStatus clipGetHandle(OfxImageEffectHandle effect, const char* name, OfxImageClipHandle* clip,
                        OfxPropertySetHandle* propertySet) {
    StateLock lock;
    Effect* e = effectOf(effect, "clipGetHandle");
    if (!e) return kOfxStatErrBadHandle;
    if (!name || !clip) {
        misuse(&e->host(), "clipGetHandle with a null name or destination");
        return kOfxStatErrValue;
    }
    Clip* c = e->findClip(name);
    // An unknown clip name is answered with kOfxStatErrUnknown and is not reported as misuse.
    if (!c) return kOfxStatErrUnknown;
    *clip = c->handle();
    if (propertySet) *propertySet = c->properties().handle();
    return kOfxStatOK;
}

OfxStatus clipGetPropertySet(OfxImageClipHandle clip, OfxPropertySetHandle* propHandle) {
    StateLock lock;
    Clip* c = clipOf(clip, "clipGetPropertySet");
    if (!c) return kOfxStatErrBadHandle;
    if (!needOut(c->owner().host(), propHandle, "clipGetPropertySet")) return kOfxStatErrValue;
    *propHandle = c->properties().handle();
    return kOfxStatOK;
}

OfxStatus clipGetImage(OfxImageClipHandle clip, OfxTime time, const OfxRectD* region,
                       OfxPropertySetHandle* imageHandle) {
    StateLock lock;
    Clip* c = clipOf(clip, "clipGetImage");
    if (!c) return kOfxStatErrBadHandle;
    Instance* instance = instanceOfClip(*c, "clipGetImage");
    if (!instance) return kOfxStatErrBadHandle;
    if (!needOut(c->owner().host(), imageHandle, "clipGetImage")) return kOfxStatErrValue;
    PropertySet* image = instance->fetchImage(*c, time, region);
    // When no image can be fetched, the destination is set to null so the plug-in never holds a
    // stale handle.
    if (!image) {
        *imageHandle = nullptr;
        return kOfxStatFailed;
    }
    // Tags the image with its instance so clipReleaseImage can find out who must release it.
    image->setOwnerTag(instance);
    *imageHandle = image->handle();
    return kOfxStatOK;
}

OfxStatus clipReleaseImage(OfxPropertySetHandle imageHandle) {
    StateLock lock;
    PropertySet* set = detail::lookupHandle<PropertySet>(imageHandle, detail::HandleKind::PropertySet);
    // Only a registered property set of kind Image can be released. Any other handle is reported
    // with whatever description can be had.
    if (!set || set->kind() != PropertySetKind::Image) {
        misuse(set ? &set->host() : nullptr,
               "clipReleaseImage on " + (set ? set->description() : "an unknown handle " + formatPointer(imageHandle)) +
                   ", which is no image the host handed out");
        return kOfxStatErrBadHandle;
    }
    auto* instance = static_cast<Instance*>(set->ownerTag());
    // releaseImage returns false for an image the instance does not hold, so a second release of
    // the same image is refused here.
    if (!instance || !instance->releaseImage(set)) {
        misuse(&set->host(), "clipReleaseImage on " + set->description() + ", which is not held");
        return kOfxStatErrBadHandle;
    }
    return kOfxStatOK;
}

OfxStatus clipGetRegionOfDefinition(OfxImageClipHandle clip, OfxTime time, OfxRectD* bounds) {
    StateLock lock;
    Clip* c = clipOf(clip, "clipGetRegionOfDefinition");
    if (!c) return kOfxStatErrBadHandle;
    if (!instanceOfClip(*c, "clipGetRegionOfDefinition")) return kOfxStatErrBadHandle;
    if (!needOut(c->owner().host(), bounds, "clipGetRegionOfDefinition")) return kOfxStatErrValue;
    // With an image at that time, its integer region is widened to doubles. With none, the project
    // frame from the origin is used; a 1920 by 1080 project gives {0, 0, 1920, 1080}.
    if (auto image = c->imageAt(time)) {
        const OfxRectI r = image->regionOfDefinition();
        *bounds = {double(r.x1), double(r.y1), double(r.x2), double(r.y2)};
    } else {
        const HostConfig& config = c->owner().host().config();
        *bounds = {0.0, 0.0, config.projectWidth, config.projectHeight};
    }
    return kOfxStatOK;
}

// Answers an int, not a status, so it sits in the table unwrapped by guarded. An unknown handle or
// a non-instance answers 0.
int abort(OfxImageEffectHandle effect) {
    StateLock lock;
    Effect* e = effectOf(effect, "abort");
    if (!e) return 0;
    if (e->kind() != Effect::Kind::Instance) {
        misuse(&e->host(), "abort on " + e->description());
        return 0;
    }
    return static_cast<Instance*>(e)->answerAbort();
}

// Memory handed out by imageMemoryAlloc.
struct ImageMemory {
    // The block the plug-in sees through imageMemoryLock. The vector is never resized after
    // allocation, so the locked pointer stays valid until the memory is freed.
    std::vector<unsigned char> bytes;
    // Nesting depth of imageMemoryLock calls not yet matched by an unlock.
    int locks = 0;
};

OfxStatus imageMemoryAlloc(OfxImageEffectHandle instanceHandle, size_t nBytes, OfxImageMemoryHandle* memoryHandle) {
    StateLock lock;
    Host* host = detail::currentHost();
    // A null instance handle is allowed, and then the allocation goes to the current host.
    if (instanceHandle) {
        Effect* e = effectOf(instanceHandle, "imageMemoryAlloc");
        if (!e) return kOfxStatErrBadHandle;
        host = &e->host();
    }
    if (!host) return kOfxStatFailed;
    if (!needOut(*host, memoryHandle, "imageMemoryAlloc")) return kOfxStatErrValue;
    auto* memory = new ImageMemory;
    // A zero-byte request still gets one byte so that data() is a real pointer, while the host
    // records the size that was asked for.
    memory->bytes.resize(nBytes ? nBytes : 1);
    detail::registerHandle(memory, detail::HandleKind::ImageMemory);
    host->addAllocation(memory, nBytes);
    *memoryHandle = reinterpret_cast<OfxImageMemoryHandle>(memory);
    return kOfxStatOK;
}

ImageMemory* memoryOf(OfxImageMemoryHandle handle, const char* call) {
    auto* memory = detail::lookupHandle<ImageMemory>(handle, detail::HandleKind::ImageMemory);
    if (!memory) misuse(nullptr, std::string(call) + " on an unknown image memory handle " + formatPointer(handle));
    return memory;
}

OfxStatus imageMemoryFree(OfxImageMemoryHandle memoryHandle) {
    StateLock lock;
    ImageMemory* memory = memoryOf(memoryHandle, "imageMemoryFree");
    if (!memory) return kOfxStatErrBadHandle;
    if (Host* host = detail::currentHost()) host->removeAllocation(memory);
    // The handle is unregistered before the delete, so the freed address no longer passes
    // isHandle.
    detail::unregisterHandle(memory);
    delete memory;
    return kOfxStatOK;
}

OfxStatus imageMemoryLock(OfxImageMemoryHandle memoryHandle, void** returnedPtr) {
    StateLock lock;
    ImageMemory* memory = memoryOf(memoryHandle, "imageMemoryLock");
    if (!memory) return kOfxStatErrBadHandle;
    if (!returnedPtr) {
        misuse(nullptr, "imageMemoryLock with a null destination");
        return kOfxStatErrValue;
    }
    // Locks nest: each call adds one and hands out the same pointer.
    ++memory->locks;
    *returnedPtr = memory->bytes.data();
    return kOfxStatOK;
}

OfxStatus imageMemoryUnlock(OfxImageMemoryHandle memoryHandle) {
    StateLock lock;
    ImageMemory* memory = memoryOf(memoryHandle, "imageMemoryUnlock");
    if (!memory) return kOfxStatErrBadHandle;
    // Unlocking unlocked memory is refused, so the count never goes below zero.
    if (memory->locks == 0) {
        misuse(nullptr, "imageMemoryUnlock on memory that is not locked");
        return kOfxStatErrValue;
    }
    --memory->locks;
    return kOfxStatOK;
}

// The entries must follow the field order of OfxImageEffectSuiteV1.
const OfxImageEffectSuiteV1 kSuite = {
    guarded<getPropertySet>,
    guarded<getParamSet>,
    guarded<clipDefine>,
    guarded<clipGetHandle>,
    guarded<clipGetPropertySet>,
    guarded<clipGetImage>,
    guarded<clipReleaseImage>,
    guarded<clipGetRegionOfDefinition>,
    abort,
    guarded<imageMemoryAlloc>,
    guarded<imageMemoryFree>,
    guarded<imageMemoryLock>,
    guarded<imageMemoryUnlock>,
};

}  // namespace

// Hands out the address of the static table, which lives for the whole process.
const OfxImageEffectSuiteV1* imageEffectSuite() { return &kSuite; }

}  // namespace varnel::host::suites
