#pragma once

namespace modular {
class Binds;
}

// The root's bindings of the iFood integration: the service of single orders
// and the event poller, one instance of each for the run, and the menu push.
void registrarIFood(modular::Binds &b);
