#pragma once

// The public view of one detection that the analysis of a sentence produced (an
// error, an alert or a personal alert): its certainty, its suggestion and
// correction, its explanation and title, the guide article and the setting that
// govern it, the prism that groups it, the parameters of the links shown with it.
// ErrInfoImpl implements the engine's part; the language modules complete it.
// A detection lives as long as the arena of the results that hold it; its
// readers never free it.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/IdMot.h"

class ContextePerso;
class Correction;
enum class eLangue : int32_t;

// 0: uncertain; 2: an error; any other value: a certain alert.
using typCertitude = uint16_t;
inline constexpr typCertitude kCertitudeIncertaine = 0;
inline constexpr typCertitude kCertitudeErreur = 2;

// The very brief type of an error, whose values and messages the language modules
// give.
enum eTypeSuperBref : int32_t { eTypeSuperBrefAucun = 0 };

// Bits of the category mask of an error (DonneMasqueCategories): the panes it
// shows in.
inline constexpr uint32_t kMasqueCategorieLangue = 0x01;
inline constexpr uint32_t kMasqueCategorieTypographie = 0x02;
inline constexpr uint32_t kMasqueCategorieStyle = 0x04;

class LIBPARLANCE_EXPORT ErrInfo {
public:
    ErrInfo() = default;
    ErrInfo(ErrInfo const &) = default;
    ErrInfo &operator=(ErrInfo const &) = default;
    virtual ~ErrInfo();

    // A suggestion is given (possibly empty: delete the text).
    virtual bool ASuggestion() const = 0;
    virtual bool ASuggestionNonVide() const = 0;
    // Uncertain, or asked to show a question mark.
    virtual bool AffichePointDInterrogation() const = 0;
    virtual IdArticle ArticleGuides() const = 0;
    virtual bool CertitudeInferieureOuEgale(ErrInfo const &autre) const = 0;
    virtual bool CorrectionMultipleAvecTitre() const = 0;
    // The markup shown after the detection: the suggestion, or the apostille of
    // the prism between "<superbref>" and "</superbref>".
    virtual nbk::ChaineN DonneApostillePourAffichage(IdPrisme prisme) const = 0;
    virtual typCertitude DonneCertitude() const = 0;
    virtual Correction *DonneCorrection() const = 0;
    virtual nbk::ChaineN DonneExplicationPourListe(IdPrisme prisme) const = 0;
    // The alert and dictionary identifiers of a personal alert, written to the
    // outputs (untouched for any other detection).
    virtual void DonneParamsLienAlertePerso(nbk::ChaineN &identAlerte, nbk::ChaineN &identDico) const = 0;
    // 'identAlerte="..." identDico="..."' with both identifiers escaped for XML;
    // the empty string without an alert identifier.
    virtual nbk::ChaineN DonneParamsLienAlertePerso() const = 0;
    virtual IdReglage DonneReglage() const = 0;
    virtual IdPrisme DonneRegroupement() const = 0;
    // The prism of the filter that the grouping designates for its errors shown as
    // alerts.
    virtual IdPrisme DonneRegroupementErreurAfficheeCommeAlerte() const = 0;
    // No value without suggestion.
    virtual std::optional<nbk::ChaineN> DonneSuggestion() const = 0;
    // Every replacement the detection proposes, best first, each once: the
    // suggestion, then those a module gives beyond it (the near words an
    // unknown word was analysed with). By default the suggestion alone; empty
    // when there is none or it deletes the text.
    virtual std::vector<nbk::ChaineN> DonnePropositions() const;
    // "<proposition>", the text escaped for HTML, "</proposition>", then the
    // module's final formatting.
    virtual nbk::ChaineN DonneSuggestionPourAffichage(nbk::ChaineN const &texte) const = 0;
    // Whether the detection is shown under the linguistic settings, or under the
    // simplified options, of the context: true when no setting controls it.
    virtual bool EstActiveSelonReglagesLinguistiques(ContextePerso const &contexte) const = 0;
    virtual bool EstActiveSelonOptionsSimplifiees(ContextePerso const &contexte) const = 0;
    virtual bool EstAlerte() const = 0;
    virtual bool EstCertaine() const = 0;
    virtual bool EstErreur() const = 0;
    virtual bool EstErreurPersoAuto() const = 0;
    virtual bool EstErreurPersoManuelle() const = 0;
    virtual bool EstOKPourReformulation() const = 0;
    virtual bool EstPerso() const = 0;
    virtual bool EstSuppression() const = 0;
    virtual bool EstTue() const = 0;
    // The language of the detection (given by the language module).
    virtual eLangue DonneLangue() const = 0;
    virtual bool MemeApostille(ErrInfo const &autre, IdPrisme prisme) const = 0;
    virtual bool NePasAjusterApostrophe() const = 0;
    virtual uint16_t RangCorrectionMultiple() const = 0;
    // The error's number, the title of its multiple correction and the detection-key
    // type bits of that correction (0x1 error numbers, 0x2 word, 0x4 written
    // spelling, 0x8 proposed spelling, 0x10 opening quote or bracket, 0x80
    // lowercased spellings, 0x100 title from the provider; 0: the error cannot be
    // keyed). The language modules give them; by default an error has no number, no
    // title and cannot be keyed.
    virtual uint32_t NumeroErreur() const { return 0; }
    virtual UniChaine TitreCorrectionMultiple() const { return UniChaine(); }
    virtual int32_t TypeCorrectionMultiple() const { return 0; }
    virtual nbk::ChaineN TitreExplication(IdPrisme prisme) const = 0;
    virtual nbk::ChaineN TitreExplication() const = 0;

    // ---- Supplied by the language modules' error classes ----
    // The key of the error's multiple correction; no value when it has none.
    virtual std::optional<nbk::ChaineN> CleCM() const = 0;
    // The identifier of the detection that produced the error.
    virtual nbk::ChaineN DonneCodeDetection() const = 0;
    // The prisms of the error's vocabulary in the context.
    virtual std::set<IdPrisme> DonnePrismesVocabulaire(ContextePerso const &contexte) const = 0;
    // The panes the error shows in: kMasqueCategorieLangue, ...Typographie, ...Style.
    virtual uint32_t DonneMasqueCategories() const = 0;
    virtual eTypeSuperBref DonneTypeSuperBref() const = 0;
    // The error concerns what follows its token (its context is on the right).
    virtual bool EstContexteSuivant() const = 0;
    // The error belongs to the unknown words.
    virtual bool EstDansMotsInconnus() const = 0;
    // The word can be added to a personal dictionary.
    virtual bool EstAjoutableAuDico() const = 0;
    // An error that counts as an alert.
    virtual bool EstCommeAlerte() const = 0;
    // A vocabulary error of the style pane.
    virtual bool EstStyleVocabulaire() const = 0;
    // Typography: a conventions error, a spacing error.
    virtual bool EstTypoConventions() const = 0;
    virtual bool EstTypoEspaces() const = 0;
    // A missing or extra space; a wrong kind of space.
    virtual bool EstErreurDEspacement() const = 0;
    virtual bool EstErreurTypeEspace() const = 0;
    // An error of the spelling reform.
    virtual bool EstReforme() const = 0;
    // The detection is not sure.
    virtual bool EstIncertaine() const = 0;
    // An unknown-word error.
    virtual bool EstMotInconnu() const = 0;
    // The user may silence the error.
    virtual bool PeutEtreTue() const = 0;
    // The "close words" command is offered.
    virtual bool OffreMotsProches() const = 0;
    // Not zero when a change of the displayed text carries the error's correction.
    virtual int PorteCorrectionAffiche() const = 0;
    // The error belongs to the heavier class, which weighs more when rephrasings
    // are compared. A module answers; none is heavy by default.
    virtual bool EstErreurMajeure() const { return false; }
    // Adds to filtres the prisms of the detection for the context. A module
    // answers; by default they are its vocabulary prisms.
    virtual void DonneFiltres(std::set<IdPrisme> &filtres, ContextePerso const &contexte) const
    {
        std::set<IdPrisme> const vocabulaire = DonnePrismesVocabulaire(contexte);
        filtres.insert(vocabulaire.begin(), vocabulaire.end());
    }
};
