#pragma once

// The historical dictionary: for a word number of the main dictionary, the century
// of its first attestation, whether it has a history article, and on demand its
// whole history (per century, the quotations in which it occurs, with the
// spellings used, the author, the work and the work's links).
//
// The file is mapped read-only and never copied. Full layout: four indexed
// sections (authors, works, quotations, words) one after the other; century-only
// layout: the words section alone. A section is a 14-byte header (4 reserved
// bytes, key width k, value width v, u32 key count n, u32 data size s), n index
// entries of a k-byte key and a v-byte value ascending by key, then s bytes of
// records; the record of a key starts at the data area plus its value. Numbers
// are little-endian; counts and numbers inside records are Elias numbers; texts
// are coded with the historical string code.
//
// Every width, count and offset is checked against the mapping: a file that
// points outside its bytes raises nbk::exceptions::ErreurDeserialisation (at
// construction for the headers, in the look-up for the records). Look-ups keep
// their own cursor, so they may run on several threads at once.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FichierMMap;
class TamponMemoire;
} // namespace nbk

class EmplacementFichiers;

// One occurrence of the word in a quotation.
struct LIBPARLANCE_EXPORT FormeCitee {
    UniChaine Graphie;
    // Number of the distinct spelling within its century; 200 for the
    // spelling-reform form.
    uint32_t NoGraphie = 0;
    bool EstIncertaine = false;
    // Not attested as such, or modernised by the reader (v to u, j to i).
    bool EstDeduite = false;
    // Position and length in the quotation's text, in UTF-16 units.
    uint32_t Debut = 0;
    uint32_t Longueur = 0;
    // What the article shows in its deduced-form mark; this reader leaves it empty.
    UniChaine GraphieDeduite;

    bool operator==(FormeCitee const &) const = default;
};

// One quotation with its work, author and the word's occurrences.
struct LIBPARLANCE_EXPORT CitationHistorique {
    uint32_t NoCitation = 0;
    UniChaine Texte;
    uint32_t NoAuteur = 0;
    uint32_t NoOeuvre = 0;
    UniChaine Auteur;
    UniChaine Oeuvre;
    nbk::ListeT<UniChaine> Liens = nbk::ListeT<UniChaine>(16);
    nbk::ListeT<FormeCitee> Formes = nbk::ListeT<FormeCitee>(16);

    // The distinct texts of the quotation that its forms cover, in form order
    // (exact comparison). Spans are clamped to the text.
    nbk::ListeT<UniChaine> DonneGraphiesCitees() const;
    // The quotation as article text: every occurrence between ouverture (a format
    // whose one number conversion, such as "%u", receives the form's NoGraphie)
    // and fermeture, the rest of the text escaped for markup (&, <, >, ").
    // Empty spans, and spans that start before the end of an earlier one, are
    // skipped; spans are clamped to the text. A text holding a space ends with
    // "…": a final ":", ";" or "..." becomes "…", a final ".", "?", "!" or "…"
    // stays, anything else gets "…" appended.
    UniChaine DonnePhraseMarquee(UniChaine const &ouverture, UniChaine const &fermeture) const;

    bool operator==(CitationHistorique const &) const = default;
};

struct LIBPARLANCE_EXPORT SiecleHistorique {
    int32_t Siecle = 0; // 1 = first century
    nbk::ListeT<CitationHistorique> Citations = nbk::ListeT<CitationHistorique>(16);

    bool operator==(SiecleHistorique const &) const = default;
};

// The history of one word: a plain value, filled by one look-up.
struct LIBPARLANCE_EXPORT InfoMotHistorique {
    uint32_t NoMot = 0; // after an alias, the target's number
    // Numbers carried by the word record, handed on unchanged.
    nbk::ListeT<uint32_t> NosAnnexes;
    nbk::ListeT<SiecleHistorique> Siecles; // in file order

    // The entry of that century; a missing one is inserted after the last entry
    // whose number is not greater (an ascending list stays ascending).
    SiecleHistorique &DonneSiecle(int siecle);

    bool operator==(InfoMotHistorique const &) const = default;
};

class LIBPARLANCE_EXPORT DicoHistorique {
public:
    // What the reader keeps of a section header.
    struct EnteteSection {
        uint32_t Position = 0;
        unsigned char Reserve[4] = {0, 0, 0, 0};
        uint32_t LargeurCle = 0;
        uint32_t LargeurValeur = 0;
        uint32_t NbCles = 0;
        uint32_t TailleDonnees = 0;
    };

    static constexpr char16_t const *kNomFichier = u"Merlace.05.psi";

    // Maps the file and reads the section headers. OuvertureEchouee (the path)
    // when the file cannot be opened, MemoireInsuffisante when it cannot be
    // mapped, ErreurDeserialisation when a header is cut or points outside the
    // file. The historical string code must exist (CodeHuffmanUniChaineHistorique
    // ::Initialise); the constructor makes sure of it.
    DicoHistorique(UniChemin const &chemin, bool siecleSeulement);
    DicoHistorique(DicoHistorique &&autre) noexcept;
    DicoHistorique &operator=(DicoHistorique &&autre) noexcept;
    DicoHistorique(DicoHistorique const &) = delete;
    DicoHistorique &operator=(DicoHistorique const &) = delete;
    ~DicoHistorique();

    // The reader of the installed file "Merlace.05.psi" in the dictionaries
    // folder, full layout, owned by the caller.
    static DicoHistorique *CreeDicoHistorique(EmplacementFichiers *emplacement);
    // Destroys the historical string code at shut-down, after the last look-up.
    static void LibereSingleton();

    // Looks a word up; info and the two numbers may each be null. False, with
    // nothing written, when the word is absent, or when its alias chain comes
    // back to a word already visited (or runs longer than the file could hold).
    // Without info only the first numbers of the record are read. A record cut
    // or pointing outside the file raises ErreurDeserialisation.
    bool TrouveInfoPourNoMot(int noMot, InfoMotHistorique *info, unsigned *indicateurHistorique,
                             unsigned *siecleAttestation) const;

    // Adds the spelling-reform entries of graphie to centuries 20 and 21.
    static void AjouteInfoReforme(nbk::ChaineN const &graphie, InfoMotHistorique &info);

    // Scheme and host of the reform entry's link (a setting; the path is fixed).
    // Nothing is fetched: the article only shows the address.
    static void MetsBaseLienReforme(UniChaine const &base);
    static UniChaine DonneBaseLienReforme();

    UniChemin const &DonneChemin() const { return Chemin; }
    bool EstSiecleSeulement() const { return SiecleSeulement; }
    EnteteSection const &DonneEnteteMots() const { return EnteteMots; }

private:
    class Curseur;

    void LisEntete(Curseur &curseur, uint64_t position, EnteteSection &entete) const;
    bool Cherche(Curseur &curseur, EnteteSection const &entete, uint32_t cle) const;
    bool TrouveInfo(Curseur &curseur, uint32_t noMot, InfoMotHistorique *info, unsigned *indicateurHistorique,
                    unsigned *siecleAttestation, uint32_t profondeur) const;
    void LisCitation(Curseur &curseur, int siecle, CitationHistorique &citation, void *graphies,
                     uint32_t &compteur) const;

    UniChemin Chemin;
    std::unique_ptr<nbk::FichierMMap> monFichier;
    bool SiecleSeulement = false;
    EnteteSection EnteteAuteurs;
    EnteteSection EnteteOeuvres;
    EnteteSection EnteteCitations;
    EnteteSection EnteteMots;
};
