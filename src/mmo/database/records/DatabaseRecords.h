#pragma once

#include "mmo/database/records/GuildRequestRecords.h"
#include "mmo/database/records/SocialRecords.h"
#include "mmo/database/records/StorageAndMailRecords.h"
#include "mmo/database/records/UserRecords.h"
