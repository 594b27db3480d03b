#include "engine/platform/DataDirectory.h"

namespace engine {

// A desktop's files are durable once written and renamed (the saver flushes them itself).
void DataDirectory::Persist() {}

}  // namespace engine
