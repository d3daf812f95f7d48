// Sends the game's log lines to SDL's log as well, which on a phone is the system log.
#pragma once

namespace eng {

// From the next line on, every log line also goes to SDL's log with its priority.
void SendLogToSystemLog();

}  // namespace eng
