#pragma once

namespace webtrel {

class TFormEdytor;

// Diagnostics: with WEBTREL_STATE_REPORT set to a file name, the program writes what its
// window holds (documents, tab captions, status bar, the active text) into that file once
// the window is painted and what waited for that is done, then closes. WEBTREL_LAUNCH_MS,
// the moment of launch in milliseconds since the epoch, adds how long the window took to
// be painted (appeared_ms) and to be idle (idle_ms). Scripts that start the program (the
// end-to-end test, the start-up benchmark) read it.
void ReportStateIfAsked(TFormEdytor& window);

} // namespace webtrel
