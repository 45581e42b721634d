#pragma once

// The dictionary summaries of the main dictionary's words, read from the
// language's "Merlace.08.psi": a key table by word number, whose value is a
// VarElias count and the stored summary records, then the compressed block
// store of their texts (UTF-8). The file is mapped for the manager's lifetime.
//
// The file comes from the installation and is read as outside data: a damaged
// word record or text gives no summary for that word (or drops that summary),
// never a read outside the mapping and never an exception out of a look-up. A
// missing file or a damaged header fails the constructor.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/ValeursLexicales.h"

class ContextePerso;
class EmplacementFichiers;

namespace nbk {
class DecodageParBlocCompresse;
class DonneesClefsEntierTriesSurDisque;
class FichierMMap;
} // namespace nbk

class LIBPARLANCE_EXPORT ResumesDicos::ResumesDicosGestionnaire {
public:
    // Maps "Merlace.08.psi" of the language's dictionaries folder.
    explicit ResumesDicosGestionnaire(EmplacementFichiers *emplacement);
    // Maps that file.
    explicit ResumesDicosGestionnaire(UniChemin const &chemin);
    ResumesDicosGestionnaire(ResumesDicosGestionnaire const &) = delete;
    ResumesDicosGestionnaire &operator=(ResumesDicosGestionnaire const &) = delete;
    virtual ~ResumesDicosGestionnaire();

    // Whether the word has summaries in the file. When resumes is not null and it
    // has, their content is replaced by the word's valid summaries, texts
    // decoded (the filter is on when forced or when the preferences filter).
    // A word whose summaries are all filtered out still answers true.
    bool DonneResumesPourNoMot(ContextePerso const &contexte, uint64_t noMot, nbk::ListeT<Resume> *resumes,
                               bool filtrageForce);
    // The text of the word's first valid summary of that kind that carries every
    // bit of infoRequise; empty when none.
    nbk::ChaineN DonneResumePourNoMot(ContextePerso const &contexte, uint64_t noMot, eTypeDictionnaire type,
                                      bool filtrageForce, uint16_t infoRequise);
    // Reads the summary's text from the block store into it.
    void DecodeChaineResume(Resume &resume) const;

protected:
    // A further test a language applies to a summary in a personal context.
    virtual bool _AccepteResume(ContextePerso const &contexte, Resume const &resume) const = 0;
    bool _ResumeEstValide(ContextePerso const &contexte, Resume const &resume, bool filtrageForce) const;

private:
    void Ouvre(UniChemin const &chemin);
    // The index of the word's key, or -1.
    int64_t Cherche(uint64_t noMot) const;
    // Reads the word's summaries (texts not decoded); false without a key. A
    // damaged record raises.
    bool LisResumes(uint64_t noMot, nbk::ListeT<Resume> &resumes) const;

    std::unique_ptr<nbk::FichierMMap> fichier;
    nbk::DMutex mutex;
    std::unique_ptr<nbk::DonneesClefsEntierTriesSurDisque> table;
    std::unique_ptr<nbk::DecodageParBlocCompresse> blocs;
};

namespace resumesdicos {

// Writes a summaries file that ResumesDicosGestionnaire reads: the words'
// summaries are added in increasing word number, their texts in the order
// given; Ecris puts the key table, then the block store.
class LIBPARLANCE_EXPORT EcrivainResumesDicos {
public:
    EcrivainResumesDicos();
    ~EcrivainResumesDicos();
    EcrivainResumesDicos(EcrivainResumesDicos const &) = delete;
    EcrivainResumesDicos &operator=(EcrivainResumesDicos const &) = delete;

    // Word numbers strictly increasing (std::invalid_argument otherwise).
    void Ajoute(uint64_t noMot, nbk::ListeT<ResumesDicos::Resume> const &resumes);
    uint64_t DonneNombreMots() const;
    // The whole file; call once, after the last word.
    void Ecris(nbk::FluxSortie &flux);

private:
    struct Etat;
    std::unique_ptr<Etat> etat;
    uint64_t derniere = 0;
};

} // namespace resumesdicos
