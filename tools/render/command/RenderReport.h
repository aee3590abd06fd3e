#pragma once
// What corva-render tells the user after a render, besides its own steps:
// the plug-in's status texts and messages, and whether the chosen input
// colour space is the one the input is tagged with.
#include <ostream>
#include <string>
#include <vector>

#include "host/Instance.h"
#include "host/Records.h"

namespace varnel::render {

// The colour-space status, and every other status text that is shown and
// not empty, each with its label.
void reportStatusTexts(host::Instance& instance, std::ostream& out);

// Every message the plug-in posted, in order.
void reportMessages(const std::vector<host::MessageRecord>& messages, std::ostream& out);

// One "warning" line when the plug-in's status says it bypassed the grade,
// so the output is the input as it was, with the status text.
void warnIfGradeBypassed(host::Instance& instance, std::ostream& out);

// One "warning" line when inputSpace names a colour space other than the
// one the Source clip is tagged with (and the plug-in knows the tag), with
// the --set that matches the tag. Nothing for "Auto (Host Tag)".
void warnIfColourspaceMismatch(host::Instance& instance, const std::string& tag, std::ostream& out);

}  // namespace varnel::render
