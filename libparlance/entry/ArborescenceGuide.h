#pragma once

// The tree of a language guide and its nodes. The engine entry implements them;
// only what other components use so far is declared.

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT NoeudGuide {
public:
    NoeudGuide() = default;
    NoeudGuide(NoeudGuide const &) = default;
    virtual ~NoeudGuide();
};

class LIBPARLANCE_EXPORT ArborescenceGuide {
public:
    ArborescenceGuide() = default;
    ArborescenceGuide(ArborescenceGuide const &) = default;
    virtual ~ArborescenceGuide();
};

// A node of the guide tree; a root has no parent.
class LIBPARLANCE_EXPORT NoeudGuideImpl : public NoeudGuide {
public:
    explicit NoeudGuideImpl(NoeudGuide const *parent = nullptr) : parent(parent) {}

    NoeudGuide const *DonneParent() const { return parent; }

private:
    NoeudGuide const *parent;
};
