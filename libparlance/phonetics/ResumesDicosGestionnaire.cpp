/*
 * Answers look-ups of a word's summaries from a mapped file, and writes files of the same layout.
 * A look-up finds the word number in the sorted key table, parses the records stored under it,
 * drops those the filter or the language refuses, and only then decodes the remaining texts from
 * the block store. The two public DonneResume look-ups take the mutex for their whole run; the
 * helpers they call take no lock themselves. The writer gathers texts and records word by word and
 * puts them out together at the end, table first.
 */
#include "libparlance/phonetics/ResumesDicosGestionnaire.h"

#include <mutex>
#include <stdexcept>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/engine/LectureDonnees_p.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The least bytes of a stored record: kind, information, cardinality and two
// one-byte VarElias numbers.
constexpr uint64_t kTailleMinResume = 6;

} // namespace

ResumesDicos::ResumesDicosGestionnaire::ResumesDicosGestionnaire(EmplacementFichiers *emplacement)
{
    Ouvre(RoutinesGenerales::DonneCheminPourTypRep(QString(emplacement->RepDicos()), kNomResumesDicos));
}

ResumesDicos::ResumesDicosGestionnaire::ResumesDicosGestionnaire(UniChemin const &chemin)
{
    Ouvre(chemin);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and
// destroying them needs their full definitions.
ResumesDicos::ResumesDicosGestionnaire::~ResumesDicosGestionnaire() = default;

void ResumesDicos::ResumesDicosGestionnaire::Ouvre(UniChemin const &chemin)
{
    // The mapping comes first: the table and the block store both read from it. It is also
    // declared before them in the class, so it is destroyed after them.
    fichier = std::make_unique<nbk::FichierMMap>(chemin, 0);
    table = std::make_unique<nbk::DonneesClefsEntierTriesSurDisque>();
    table->Ouvre(*fichier, 0);
    // The block store follows the table's data; a size that leads past the file
    // is a damaged header.
    uint64_t const base = table->DonneBaseDonnees();
    uint64_t const taille = fichier->Taille();
    // Testing base first keeps taille - base from wrapping below zero, and comparing with the
    // difference avoids an overflowing sum. With a file of 1000 bytes and a base of 200, a data
    // size of 900 is refused since it exceeds 800.
    if (base > taille || table->DonneTailleDonnees() > taille - base)
        lecturedonnees::Invalide("résumés : données hors du fichier");
    blocs = std::make_unique<nbk::DecodageParBlocCompresse>(*fichier, base + table->DonneTailleDonnees());
}

int64_t ResumesDicos::ResumesDicosGestionnaire::Cherche(uint64_t noMot) const
{
    // Binary search over the half-open range [bas, haut), which relies on keys in ascending order,
    // as the writer enforces. For keys 3, 8, 12 and word 12, milieu is 1 (key 8, too small), then
    // 2, which is returned.
    uint64_t bas = 0;
    uint64_t haut = table->DonneNombre();
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        uint64_t const cle = table->Cle(milieu);
        if (cle == noMot)
            return static_cast<int64_t>(milieu);
        if (cle < noMot)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    // Also the answer for an empty table, where the loop never runs.
    return -1;
}

bool ResumesDicos::ResumesDicosGestionnaire::LisResumes(uint64_t noMot, nbk::ListeT<Resume> &resumes) const
{
    int64_t const i = Cherche(noMot);
    if (i < 0)
        return false;
    uint64_t const position = table->Position(static_cast<uint64_t>(i));
    // The position is read from the file, so it is checked before the subtraction below, which
    // would otherwise wrap to a huge length. A position equal to the data size passes and gives a
    // view of zero bytes.
    if (position > table->DonneTailleDonnees())
        lecturedonnees::Invalide("résumés : enregistrement hors des données");
    // The record's bytes end with the table's data: a damaged count reads no
    // further than the block store's start.
    nbk::TamponMemoire tout = table->VueDonnees(position);
    nbk::TamponMemoire vue(const_cast<char *>(reinterpret_cast<char const *>(tout.DonneAdresse())),
                           table->DonneTailleDonnees() - position, false);
    uint64_t const n = lecturedonnees::LisCompte(vue, kTailleMinResume, "résumés : nombre abîmé");
    // Records gather in a local list and are swapped in at the end, so an exception halfway leaves
    // the caller's list as it was.
    nbk::ListeT<Resume> lus;
    for (uint64_t k = 0; k < n; ++k) {
        Resume r;
        r.Lis(vue);
        lus.Ajoute(std::move(r));
    }
    resumes.Echange(lus);
    return true;
}

void ResumesDicos::ResumesDicosGestionnaire::DecodeChaineResume(Resume &resume) const
{
    // resume.position is the value EncodeChaine returned when the text was written, so the record
    // must have been read before this call.
    blocs->DecodeChaine(resume.position, resume.texte, nbk::ChaineN::kCodageUTF8);
}

bool ResumesDicos::ResumesDicosGestionnaire::_ResumeEstValide(ContextePerso const &contexte, Resume const &resume,
                                                             bool filtrageForce) const
{
    // Level 1 in the preferences, or filtrageForce, turns the filter on. Each mode has its own
    // bit: a summary with both bits shows in both modes, one with only kInfoSansFiltrage
    // disappears once the filter is on, and one with neither is never shown.
    bool const filtre = filtrageForce || static_cast<int32_t>(contexte.DonnePrefsPrivees().DonneNiveauFiltrage()) == 1;
    bool const montre = filtre ? (resume.info & kInfoAvecFiltrage) != 0 : (resume.info & kInfoSansFiltrage) != 0;
    return montre && _AccepteResume(contexte, resume);
}

bool ResumesDicos::ResumesDicosGestionnaire::DonneResumesPourNoMot(ContextePerso const &contexte, uint64_t noMot,
                                                                  nbk::ListeT<Resume> *resumes, bool filtrageForce)
{
    // The lock also covers the calls to _AccepteResume, so a language's override runs while the
    // mutex is held.
    std::lock_guard<nbk::DMutex> verrou(mutex);
    bool const present = Cherche(noMot) >= 0;
    // A null list asks only whether the word is present. For an absent word the caller's list is
    // left untouched, not emptied.
    if (resumes == nullptr || !present)
        return present;
    nbk::ListeT<Resume> lus;
    try {
        LisResumes(noMot, lus);
    } catch (nbk::exceptions::Exception const &) {
        // A damaged record: the word shows no summary rather than a part of one.
        resumes->Vide();
        return present;
    }
    nbk::ListeT<Resume> gardes;
    for (Resume &r : lus) {
        if (!_ResumeEstValide(contexte, r, filtrageForce))
            continue;
        try {
            DecodeChaineResume(r);
        } catch (nbk::exceptions::Exception const &) {
            // One undecodable text drops that summary alone; the word's others are still returned.
            continue;
        }
        gardes.Ajoute(std::move(r));
    }
    resumes->Echange(gardes);
    return present;
}

nbk::ChaineN ResumesDicos::ResumesDicosGestionnaire::DonneResumePourNoMot(ContextePerso const &contexte, uint64_t noMot,
                                                                         eTypeDictionnaire type, bool filtrageForce,
                                                                         uint16_t infoRequise)
{
    std::lock_guard<nbk::DMutex> verrou(mutex);
    nbk::ListeT<Resume> lus;
    try {
        if (!LisResumes(noMot, lus))
            return nbk::ChaineN();
    } catch (nbk::exceptions::Exception const &) {
        return nbk::ChaineN();
    }
    for (Resume &r : lus) {
        // The cheap tests run before decoding, so at most one text is decompressed per call. All
        // the required bits must be present: with infoRequise 6, an info of 4 gives 4 and is
        // passed over. With infoRequise 0 this test accepts any record.
        if (r.type != type || (r.info & infoRequise) != infoRequise || !_ResumeEstValide(contexte, r, filtrageForce))
            continue;
        try {
            DecodeChaineResume(r);
        } catch (nbk::exceptions::Exception const &) {
            // The search stops at the first match even when its text cannot be decoded; later
            // summaries of the same kind are not tried.
            return nbk::ChaineN();
        }
        return r.texte;
    }
    return nbk::ChaineN();
}

namespace resumesdicos {

struct EcrivainResumesDicos::Etat {
    // Must stay declared before encodage, which is built on a reference to it; members are
    // initialised in declaration order.
    nbk::TamponMemoire stock;
    nbk::EncodageParBlocCompresse encodage{stock, 4096, nbk::kCompressionZlib};
    nbk::EcrivainClefsEntierTriesSurDisque table;
};

EcrivainResumesDicos::EcrivainResumesDicos() : etat(std::make_unique<Etat>()) {}

EcrivainResumesDicos::~EcrivainResumesDicos() = default;

void EcrivainResumesDicos::Ajoute(uint64_t noMot, nbk::ListeT<ResumesDicos::Resume> const &resumes)
{
    // The count test lets the first word be number 0, since derniere also starts at 0. The check
    // precedes any encoding, so a refused word adds nothing to the store or the table.
    if (etat->table.DonneNombre() != 0 && noMot <= derniere)
        throw std::invalid_argument("résumés : numéros de mots hors d'ordre");
    nbk::TamponMemoire liste;
    // The value has the form LisResumes expects: the count, then that many records.
    nbk::SerialiseurVarElias::Ecris(liste, resumes.Taille());
    for (ResumesDicos::Resume const &r : resumes) {
        // A copy, because the position is filled in here and the caller's list is const. The text
        // must be encoded before the record is written, as the record carries the position that
        // encoding returns.
        ResumesDicos::Resume stocke = r;
        stocke.position = etat->encodage.EncodeChaine(r.texte, nbk::ChaineN::kCodageUTF8);
        stocke.Ecris(liste);
    }
    etat->table.Ajoute(noMot, liste);
    derniere = noMot;
}

uint64_t EcrivainResumesDicos::DonneNombreMots() const
{
    return etat->table.DonneNombre();
}

void EcrivainResumesDicos::Ecris(nbk::FluxSortie &flux)
{
    // Encoding is finished before the store is copied, so that the copy holds the complete store.
    // The table goes out first because Ouvre looks for the blocks right after the table's data.
    etat->encodage.TermineEncodage();
    etat->table.Ecris(flux);
    nbk::TamponMemoire copie(etat->stock);
    copie.PositionneAuDebut();
    flux.Mets(copie.DonneAdresse(), copie.Taille());
}

} // namespace resumesdicos
