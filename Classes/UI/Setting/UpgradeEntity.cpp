/*
 * Registers the upgrade reply model as an entity.
 */
#include "Classes/UI/Setting/UpgradeEntity.h"

KES_REGISTER_ENTITY(UpgradeEntity);
