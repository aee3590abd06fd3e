#pragma once
// Windows that cannot be made: while one of these lives, a CBT hook on the
// calling thread refuses to create every window its rule picks, as the
// system does when it runs out of window handles. The windows' "could not
// open" paths are tested with it.
#include <windows.h>

#include <functional>

namespace varnel::test {

class RefusedWindows {
public:
    using Rule = std::function<bool(const CREATESTRUCTW& window)>;

    explicit RefusedWindows(Rule rule);
    ~RefusedWindows();
    RefusedWindows(const RefusedWindows&) = delete;
    RefusedWindows& operator=(const RefusedWindows&) = delete;

    bool installed() const { return hook_ != nullptr; }
    int refusals() const { return refusals_; }  // windows refused so far

private:
    static LRESULT CALLBACK onCbtEvent(int code, WPARAM wParam, LPARAM lParam);

    Rule rule_;
    HHOOK hook_ = nullptr;
    int refusals_ = 0;
};

// The child control with that id.
RefusedWindows::Rule childControl(int id);
// A dialog's own top-level window (class "#32770").
RefusedWindows::Rule dialogFrame();

}  // namespace varnel::test
