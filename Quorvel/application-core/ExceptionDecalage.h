#pragma once

// Raised when writing a correction back would leave the host's text out of step
// with the corrector's copy (the host refused without a message, or a position
// could not be mapped): the corrector shows it and stops applying corrections.
// Its texts come from the program's catalogues, singular or plural.

#include "Quorvel/application-core/InterfacesTexteur.h"

class ExceptionDecalage : public ExceptionTraiteDetection {
public:
    // The kind of handling the controller reads.
    static constexpr int kTypeTraitement = 3;

    explicit ExceptionDecalage(bool plusieursCorrections);
    ~ExceptionDecalage() override;
};
