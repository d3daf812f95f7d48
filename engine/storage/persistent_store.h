// Where the platform keeps the save folder in storage of its own and is asked to copy it there
// after each commit (a web page's IndexedDB). Elsewhere the files themselves are the storage and
// there is nothing to do.
#pragma once

namespace eng::persistent_store {

// True when the platform keeps nothing of the folder past this run (a browser's private window,
// storage refused or out of quota): the store still works, for this run only.
bool Refused();

// Asks for everything committed so far to be written through. False when the write-through
// before it failed, so that the progress it carried may not be kept.
bool WriteThrough();

}  // namespace eng::persistent_store
