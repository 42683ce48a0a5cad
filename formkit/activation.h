// Form activation as the platform's forms report it.
#pragma once
