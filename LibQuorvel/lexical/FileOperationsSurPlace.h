#pragma once

// An operation queue that runs every block at once on the thread that submits
// it. The dictionary services hand it to the engine so that the work the engine
// would spread over its workers is done inside the service call, and nothing is
// left running when the call returns. Any outside caller may use it the same way.
//
// It has no dispatcher and no state: a copy is just another in-place queue.
// Blocks are called in submission order; an empty block raises
// std::bad_function_call, and an exception thrown by a block goes on to the
// submitter (LanceBlocOperationNFois then runs no further index).

#include <cstdint>
#include <functional>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/foundation/FileOperations.h"

class LIBQUORVEL_EXPORT FileOperationsSurPlace : public nbk::FileOperations {
public:
    FileOperationsSurPlace();
    FileOperationsSurPlace(FileOperationsSurPlace const &autre);
    FileOperationsSurPlace(FileOperationsSurPlace &&autre) noexcept;
    // Nothing to copy: the queue holds no state of its own.
    FileOperationsSurPlace &operator=(FileOperationsSurPlace const &) { return *this; }
    FileOperationsSurPlace &operator=(FileOperationsSurPlace &&) noexcept { return *this; }
    ~FileOperationsSurPlace() override;

    void LanceBlocOperation(Bloc bloc) override;
    // Waits whole seconds: the delay is truncated to seconds (0.9 runs at once,
    // 2.7 waits 2 s), then the block runs on the calling thread.
    void LanceBlocOperationApresTemps(double secondes, Bloc bloc) override;
    void LanceBlocOperationSync(Bloc bloc) override;
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override;
};
