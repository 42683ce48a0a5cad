#include "activation.h"
