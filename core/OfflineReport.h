// What finished while the game was closed, gathered as the farm loads.
#pragma once

// The farm's facilities count here what their catching up finished; the welcome-back card reads
// it once the loading screen is gone. It only reports: nothing is granted through it.
struct OfflineReport {
  int secondsAway = 0;      // from the farm's last-seen stamp to the moment the farm was built
  float builtAt = 0;        // game time of that moment
  int fieldsRipe = 0;       // crop fields that ripened
  int pensReady = 0;        // animal pens whose produce is ready
  int machineProducts = 0;  // machine lines that finished

  bool AnythingFinished() const { return fieldsRipe + pensReady + machineProducts > 0; }

  // The report of the farm being built now.
  static OfflineReport& Current();
  // A new farm is being built after `seconds` away.
  static void Begin(int seconds, float gameTime);
};
