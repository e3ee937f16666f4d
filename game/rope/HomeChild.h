// HomeChild: the base of the home's exit and admission points; finds the HomeController on
// its own object or its nearest ancestor on first use.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class HomeController;

class HomeChild : public Behaviour {
public:
    HomeController* main();

private:
    Ref<HomeController> _main;
};
