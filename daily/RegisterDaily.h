// The daily challenge's component types that scene and template data may name.
#pragma once

void RegisterDailyComponents();
