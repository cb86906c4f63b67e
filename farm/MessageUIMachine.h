// The payload a machine posts to open the machine panel on itself.
#pragma once

class MachineController;

// Payload of OnShowUIMachine: the machine the player walked into.
struct MessageUIMachine {
  MachineController* machine = nullptr;
};
