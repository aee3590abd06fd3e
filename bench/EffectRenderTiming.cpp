// Whole-frame render times without Google Benchmark, which has no mingw
// build: the render benchmark's cases (bench/FrameRenderSetup) on 1 and 8
// host threads, each as ms per frame and as its ratio to a plain copy of the
// frame. Run on Windows (under Wine by scripts/time-windows-render) and
// compared with effect_render_bench on Linux.
//
//   effect_render_timing [--seconds S] [--threads N,...] [case...]
//
// Each time is the mean over at least S seconds (default 1) and 3 frames,
// after one frame not counted. Cases are named as kRenderCases names them;
// none named runs them all. It ends with "done", or "failed" and status 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/FrameRenderSetup.h"
#include "engine/RowGrader.h"

namespace {

using varnel::bench::RenderCase;

struct Options {
    double seconds = 1.0;
    std::vector<unsigned> threads = {1, 8};
    std::vector<std::string> cases;  // empty: all
};

bool isCaseName(const std::string& name) {
    for (const RenderCase& renderCase : varnel::bench::kRenderCases)
        if (name == renderCase.name) return true;
    return false;
}

bool chosen(const std::vector<std::string>& names, const RenderCase& renderCase) {
    return names.empty() || std::find(names.begin(), names.end(), renderCase.name) != names.end();
}

std::vector<unsigned> threadList(const std::string& text) {
    std::vector<unsigned> list;
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const long n = std::strtol(text.substr(start, comma - start).c_str(), nullptr, 10);
        if (n < 1) throw std::invalid_argument("--threads wants numbers of threads, as 1,8");
        list.push_back(static_cast<unsigned>(n));
        start = comma + 1;
    }
    return list;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
            options.threads = threadList(argv[++i]);
        } else if (argv[i][0] == '-') {
            throw std::invalid_argument(std::string("unknown option ") + argv[i]);
        } else if (isCaseName(argv[i])) {
            options.cases.emplace_back(argv[i]);
        } else {
            throw std::invalid_argument(std::string("no case is named ") + argv[i]);
        }
    }
    return options;
}

// Mean milliseconds of one step, after one step not counted; false from the
// step stops the timing and gives a negative time.
double meanMs(double seconds, const std::function<bool()>& step) {
    using Clock = std::chrono::steady_clock;
    if (!step()) return -1.0;
    int frames = 0;
    const Clock::time_point start = Clock::now();
    double elapsed = 0.0;
    while (frames < 3 || elapsed < seconds) {
        if (!step()) return -1.0;
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return 1000.0 * elapsed / frames;
}

double copyMs(double seconds) {
    const auto source = varnel::bench::frameChart();
    varnel::host::ImageBuffer output(varnel::bench::kFrame);
    return meanMs(seconds, [&] {
        varnel::bench::copyFrame(*source, output);
        return true;
    });
}

double renderMs(const RenderCase& renderCase, unsigned threads, double seconds) {
    varnel::bench::FrameRender frame(renderCase, threads);
    return meanMs(seconds, [&] { return frame.render() == kOfxStatOK; });
}

void printRow(const char* name, const std::string& threads, double ms, double copy) {
    std::printf("%-18s %7s %10.2f %8.2f\n", name, threads.c_str(), ms, ms / copy);
    std::fflush(stdout);
}

int run(const Options& options) {
    // The row grader this program's CPU test picks, the same test the bundles run when they load.
    std::printf("%d x %d float RGBA frames through the test host; bundles in %s; row grader %s\n",
                varnel::bench::kFrame.x2, varnel::bench::kFrame.y2, varnel::bench::bundleDir().c_str(),
                varnel::bestRowGrader().name);
    std::printf("%-18s %7s %10s %8s\n", "case", "threads", "ms/frame", "copies");
    const double copy = copyMs(options.seconds);
    printRow("Copy", "-", copy, copy);
    for (const RenderCase& renderCase : varnel::bench::kRenderCases) {
        if (!chosen(options.cases, renderCase)) continue;
        for (unsigned threads : options.threads) {
            const double ms = renderMs(renderCase, threads, options.seconds);
            if (ms < 0.0) {
                std::printf("%s on %u threads: render failed\nfailed\n", renderCase.name, threads);
                return 1;
            }
            printRow(renderCase.name, std::to_string(threads), ms, copy);
        }
    }
    std::printf("done\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(parseOptions(argc, argv));
    } catch (const std::exception& e) {
        std::printf("%s\nfailed\n", e.what());
        return 1;
    }
}
