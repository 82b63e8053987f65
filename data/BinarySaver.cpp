/*
 * Tests whether a file exists and deletes it by name, logging each deletion.
 */
#include "data/BinarySaver.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriteQueue.h"

bool BinarySaver::FileExist(const std::string& fileName) { return engine::FileSystem::Exists(fileName); }

void BinarySaver::Delete(const std::string& fileName) {
    if (!engine::FileSystem::Exists(fileName)) return;
    // Pending writes are finished first; one still queued could recreate the file after its
    // deletion.
    engine::FileWriteQueue::Global().Flush();
    engine::FileSystem::Delete(fileName);
    engine::Log::Warning("Player data deleted: '" + fileName + "'.");
}
