#include "capture/CanonSdk.h"

CanonSdk::~CanonSdk() = default;
