#include "track/RoadElementSecuenceData.h"
