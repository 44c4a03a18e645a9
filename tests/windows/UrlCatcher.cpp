#include "tests/windows/UrlCatcher.h"
