#pragma once
// The settings file's reading and rewriting rules, shared with the decoder
// program.
#include "platform/SettingsRewrite.h"
