#pragma once

#include "libcorekit/strings/ChaineN.h"

namespace nbk {

// A node of the small markup reader: a tag, a declaration, a run of text or a
// comment. Elements are always held through std::shared_ptr; the kind is asked
// with the four predicates rather than by casting blindly.
class Element {
public:
    Element() = default;
    Element(Element const &) = default;
    Element(Element &&) = default;
    Element &operator=(Element const &) = default;
    Element &operator=(Element &&) = default;
    virtual ~Element();

    virtual bool EstBalise() const { return false; }
    virtual bool EstDeclaration() const { return false; }
    virtual bool EstTexte() const { return false; }
    virtual bool EstCommentaire() const { return false; }
};

// A run of text between two tags, taken as it stands: no entity is decoded.
class Texte : public Element {
public:
    explicit Texte(ChaineN const &texte) : monTexte(texte) {}
    ~Texte() override;

    bool EstTexte() const override { return true; }

    ChaineN const &PreteTexte() const { return monTexte; }

protected:
    ChaineN monTexte;
};

// A comment: its text is "<", what stood between "<!--" and "-->", then "-->".
class Commentaire : public Texte {
public:
    explicit Commentaire(ChaineN const &texte) : Texte(texte) {}
    ~Commentaire() override;

    bool EstCommentaire() const override { return true; }
};

} // namespace nbk
