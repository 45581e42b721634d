#pragma once

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class Element;
class FluxEntree;

namespace exceptions {

// A malformation met by the strict block reader.
class ErreurSyntaxe : public Exception {
public:
    ErreurSyntaxe();
};

[[noreturn]] void LanceErreurSyntaxe();

} // namespace exceptions

// Reads markup from a stream of UTF-8 bytes one block at a time: a tag from "<"
// to ">", a comment, a declaration, or the text between two tags, each handed out
// as an element. No tree is built and no nesting is checked. In the tolerant mode
// nothing is an error (a block that does not look like a tag comes back as text);
// the strict mode throws exceptions::ErreurSyntaxe on an unquoted "<" inside a
// tag, an unquoted ">" in text, and data that ends inside a tag or a comment.
class ParseurXML {
public:
    enum Lecture : int32_t {
        Stricte = 0,
        Tolerante = 1,
    };

    struct InfoBloc {
        bool estBalise = false;
        bool estCommentaire = false;
        bool estDeclaration = false;
        ChaineN texte;
    };

    // The stream is not owned; it must outlive the reader's use.
    ParseurXML(FluxEntree *flux, Lecture lecture);
    explicit ParseurXML(Lecture lecture);
    ParseurXML(ParseurXML const &) = default;
    ParseurXML &operator=(ParseurXML const &) = default;
    ~ParseurXML();

    // Reads the next block; false at the end of the data.
    bool Prochain();
    // A new element for the current block.
    std::shared_ptr<Element> DonneElement();

    uint32_t DonneNoLigne() const { return monNoLigne; }
    uint64_t DonnePosition();
    // The text of the current line, up to its line end; the stream position and
    // the line counter are left as they were.
    ChaineN DonneLigne();

protected:
    InfoBloc LisBloc();
    // Reads up to n bytes into tampon (n > 0), or puts -n bytes back (n <= 0),
    // keeping the line counter in step. Returns the bytes read.
    uint64_t Avance(int64_t n, unsigned char *tampon);

    std::shared_ptr<Element> ConstruitBalise(ChaineN const &texte);
    std::shared_ptr<Element> ConstruitCommentaire(ChaineN const &texte);
    std::shared_ptr<Element> ConstruitDeclaration(ChaineN const &texte);
    std::shared_ptr<Element> ConstruitTexte(ChaineN const &texte);

private:
    void CompteFinsDeLigne(unsigned char const *octets, uint64_t n, uint64_t positionDebut);
    uint64_t DebutDeLigneAvant(uint64_t position);

    FluxEntree *monFlux = nullptr;
    uint32_t monNoLigne = 1;
    uint64_t monDebutLigne = 0;
    Lecture maLecture = Tolerante;
    bool monEstBalise = false;
    bool monEstCommentaire = false;
    bool monEstDeclaration = false;
    ChaineN monTexte;
};

} // namespace nbk
