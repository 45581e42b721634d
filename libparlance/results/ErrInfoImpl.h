#pragma once

// The engine's part of the information on one detection: its fields, their copy
// into an arena, their comparison and the display texts built from them. The
// language modules derive from it and supply the module operations (the title
// and apostille of a prism, the final formatting of displayed texts, the
// language of the detection).
//
// Texts (explanation, title, suggestion, link parameters) are NUL-terminated
// UTF-8 strings in an arena (Tas), or a caller's string kept as it is; a null
// pointer means "none", which differs from the empty text (a null suggestion is
// no suggestion, an empty one a deletion). Only the correction,
// the suggestion (EtendsSuggestion), the multiple-detection index, the
// detection type and flag bits 2 to 5 change after construction. No operation
// reports an error. Read by any thread once built; changed by the one that
// builds the results.

#include <cstdint>
#include <memory>
#include <utility>

#include "libcorekit/foundation/AttributsGen.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/engine/Tas.h"

class AlertePerso;
class CorrectionImpl;
class JetonsPhrase;

// A suggestion given at construction: a replacement text, or the deletion of the
// text (then the text is empty). No suggestion at all: empty and not a deletion.
class LIBPARLANCE_EXPORT TypeSuggestion {
public:
    TypeSuggestion() = default;
    explicit TypeSuggestion(bool suppression_) : suppression(suppression_) {}
    TypeSuggestion(nbk::ChaineN const &texte_) : texte(texte_) {}
    TypeSuggestion(nbk::ChaineN &&texte_) : texte(std::move(texte_)) {}

    bool ASuggestion() const { return suppression || !texte.EstVide(); }
    bool ASuggestionNonVide() const { return !suppression && !texte.EstVide(); }
    bool EstSuppression() const { return suppression; }
    nbk::ChaineN DonneSuggesion() const { return texte; }
    nbk::ChaineN const &PreteSuggestion() const { return texte; }

private:
    nbk::ChaineN texte;
    bool suppression = false;
};

class LIBPARLANCE_EXPORT ErrInfoImpl : public ErrInfo, public ObjetSysto {
public:
    // Flag bits.
    static constexpr uint16_t kDrapeauTue = 1u << 2;
    static constexpr uint16_t kDrapeauNomPropreAbsentPremier = 1u << 3;
    static constexpr uint16_t kDrapeauNomPropreAbsentSuivant = 1u << 4;
    static constexpr uint16_t kDrapeauPointDInterrogation = 1u << 5;
    static constexpr uint16_t kDrapeauPerso = 1u << 6;
    static constexpr uint16_t kDrapeauTypeDeDetection = 1u << 7;
    static constexpr uint16_t kDrapeauNePasAjusterApostrophe = 1u << 8;
    static constexpr uint16_t kDrapeauOKPourReformulation = 1u << 9;

    // Every field copied; the correction is cloned into tas and each text copied
    // into it.
    ErrInfoImpl(ErrInfoImpl const &source, Tas *tas);
    // Keeps the caller's explanation (not copied: it must outlive the detection);
    // no other text, no correction; grouping, index, type and flags 0.
    ErrInfoImpl(uint16_t code, typCertitude certitude, char const *explication, IdArticle article,
                IdReglage reglage);
    // The explanation is cleaned (chaineling::NormaliseMsgExplication) and placed
    // in tas when not empty; the suggestion is placed when its flag is set or its
    // text is not empty. Grouping, type and flags 0.
    ErrInfoImpl(Tas *tas, uint16_t code, typCertitude certitude, nbk::ChaineN const &explication, IdArticle article,
                uint16_t indexDetectMult, IdReglage reglage, TypeSuggestion const &suggestion);
    // As the previous one, with grouping, flags and detection type given. With a
    // personal alert: the explanation is kept as written, the article number
    // becomes -1, the link parameters are the alert's identifier and its
    // dictionary's, the title is the alert's, flag bit 6 is set (and bit 8 for
    // an apostrophe correction). Without: a non-empty fragment gives the link
    // parameters "fragment idMot idMotFlexion".
    ErrInfoImpl(Tas *tas, uint16_t code, typCertitude certitude, nbk::ChaineN const &explication, IdArticle article,
                uint16_t indexDetectMult, TypeSuggestion const &suggestion, IdPrisme regroupement,
                IdReglage reglage, AttributsGen<uint16_t> const &drapeaux, UniChaine const &fragment,
                UniChaine const &idMot, UniChaine const &idMotFlexion, std::shared_ptr<AlertePerso> const &alerte,
                uint16_t typeDetection);
    ErrInfoImpl &operator=(ErrInfoImpl const &) = delete;
    ~ErrInfoImpl() override;

    // ---- ErrInfo ----
    bool ASuggestion() const override { return suggestion != nullptr; }
    bool ASuggestionNonVide() const override { return suggestion != nullptr && suggestion[0] != '\0'; }
    bool AffichePointDInterrogation() const override;
    IdArticle ArticleGuides() const override { return article; }
    bool CertitudeInferieureOuEgale(ErrInfo const &autre) const override;
    bool CorrectionMultipleAvecTitre() const override { return indexDetectMult != 0; }
    nbk::ChaineN DonneApostillePourAffichage(IdPrisme prisme) const override;
    typCertitude DonneCertitude() const override { return certitude; }
    Correction *DonneCorrection() const override;
    nbk::ChaineN DonneExplicationPourListe(IdPrisme prisme) const override;
    void DonneParamsLienAlertePerso(nbk::ChaineN &identAlerte, nbk::ChaineN &identDico) const override;
    nbk::ChaineN DonneParamsLienAlertePerso() const override;
    IdReglage DonneReglage() const override { return reglage; }
    IdPrisme DonneRegroupement() const override { return regroupement; }
    IdPrisme DonneRegroupementErreurAfficheeCommeAlerte() const override;
    std::optional<nbk::ChaineN> DonneSuggestion() const override;
    nbk::ChaineN DonneSuggestionPourAffichage(nbk::ChaineN const &texte) const override;
    bool EstActiveSelonReglagesLinguistiques(ContextePerso const &contexte) const override;
    bool EstActiveSelonOptionsSimplifiees(ContextePerso const &contexte) const override;
    bool EstAlerte() const override { return certitude != kCertitudeErreur; }
    bool EstCertaine() const override { return certitude != kCertitudeIncertaine; }
    bool EstErreur() const override { return certitude == kCertitudeErreur; }
    bool EstErreurPersoAuto() const override { return EstPerso() && EstErreur() && !ASuggestionNonVide(); }
    bool EstErreurPersoManuelle() const override { return EstPerso() && EstErreur() && ASuggestionNonVide(); }
    bool EstOKPourReformulation() const override { return Drapeau(kDrapeauOKPourReformulation); }
    bool EstPerso() const override { return Drapeau(kDrapeauPerso); }
    bool EstSuppression() const override { return suggestion != nullptr && suggestion[0] == '\0'; }
    bool EstTue() const override { return Drapeau(kDrapeauTue); }
    bool MemeApostille(ErrInfo const &autre, IdPrisme prisme) const override;
    bool NePasAjusterApostrophe() const override { return Drapeau(kDrapeauNePasAjusterApostrophe); }
    uint16_t RangCorrectionMultiple() const override { return indexDetectMult; }
    nbk::ChaineN TitreExplication(IdPrisme prisme) const override;
    nbk::ChaineN TitreExplication() const override { return TitreExplication(IdPrisme()); }

    // ---- Engine operations ----
    // Field by field (the detection type excepted), texts by content with null
    // different from empty, then the corrections (CorrectionImpl::EstEgale with
    // drapeau).
    virtual bool EstEgale(ErrInfoImpl const &autre, bool drapeau) const;
    bool operator==(ErrInfoImpl const &autre) const { return EstEgale(autre, true); }
    // The explanation; empty when there is none.
    virtual nbk::ChaineN Explication() const;
    // The arena space of a copy: the correction's, each text's and the object's.
    // A module's class adds what its own fields take, so that it equals what its
    // Clone takes from an arena.
    virtual uint64_t MemRequise() const;

    // The suggestion when not empty; else the title for a personal alert; else the
    // module's apostille for the prism.
    nbk::ChaineN Apostille(IdPrisme prisme) const;
    // The attributes of a link to a dictionary work, escaped for XML.
    nbk::ChaineN DonneParamsLienDico() const;
    // Widens the suggestion, which replaces tokens a to b - 1, so that it replaces
    // tokens c to d - 1 (the source text of the tokens added on either side is
    // joined to it); the new text is placed in tas.
    void EtendsSuggestion(int a, int b, int c, int d, JetonsPhrase const *phrase, Tas *tas);

    CorrectionImpl *DonneCorrectionImpl() const { return correction; }
    void PrendsCorrection(CorrectionImpl *c) { correction = c; }
    uint16_t IndexDetectMult() const { return indexDetectMult; }
    void PrendsIndexDetectMult(uint16_t index) { indexDetectMult = index; }
    uint16_t DonneCode() const { return code; }
    uint16_t DonneIDTypeDeDetection() const { return typeDetection; }
    void MetsIDTypeDeDetection(uint16_t type);
    AttributsGen<uint16_t> DonneDrapeaux() const { return drapeaux; }
    void MetsEstTue(bool oui = true) { MetsDrapeau(kDrapeauTue, oui); }
    // First occurrence of an unknown proper noun, or a later one.
    bool EstPremiereOccNPInconnu() const { return Drapeau(kDrapeauNomPropreAbsentPremier); }
    void MetsEstPremiereOccNPInconnu() { MetsDrapeau(kDrapeauNomPropreAbsentPremier, true); }
    bool NEstPasPremiereOccNPInconnu() const { return Drapeau(kDrapeauNomPropreAbsentSuivant); }
    void MetsNEstPasPremiereOccNPInconnu() { MetsDrapeau(kDrapeauNomPropreAbsentSuivant, true); }
    void MetsAffichePointDInterrogation(bool oui = true) { MetsDrapeau(kDrapeauPointDInterrogation, oui); }
    // The stored link parameters, explanation title and explanation as texts
    // (empty when null).
    nbk::ChaineN DonneParamsLien() const { return Texte(paramsLien); }

    // ---- Module operations ----
    // The module's explanation title and apostille for a prism.
    virtual nbk::ChaineN TitreExplicationModule(IdPrisme prisme) const = 0;
    virtual nbk::ChaineN ApostilleModule(IdPrisme prisme) const = 0;
    // The module's final formatting of a displayed text, in place.
    virtual void FormateTexteAffiche(nbk::ChaineN &texte) const = 0;
    // A copy of the record in the arena (the copy constructor with an arena, for
    // the module's class); it takes exactly MemRequise bytes.
    virtual ErrInfoImpl *Clone(Tas *tas) const = 0;
    // The error is not shown inside dialogues when the settings ask so.
    virtual bool EstFiltreeDansDialogues() const = 0;
    // The suggestion differs much from the written word.
    virtual bool EstGraphieTresDifferente() const = 0;
    // The alert is shown at the first occurrence of its word only.
    virtual bool AlerteUniqueParMot(ContextePerso const &contexte) const = 0;
    // Whether the error applies to a word carrying the first (second) restriction
    // mark of the word information, for the category mask given.
    virtual bool AccepteRestriction1(int masque) const = 0;
    virtual bool AccepteRestriction2(int masque) const = 0;
    // A typography error whose correction is applied with the language's.
    virtual bool AccepteCorrectionTypo() const = 0;

protected:
    // Both null, or both non-null with equal contents.
    static bool SontPointeursChainesEgaux(char const *a, char const *b);
    // The stored text, read as UTF-8; empty for null.
    static nbk::ChaineN Texte(char const *texte);

private:
    bool Drapeau(uint16_t bit) const { return (drapeaux.DonneValeur() & bit) != 0; }
    void MetsDrapeau(uint16_t bit, bool oui);
    bool AlerteAvecParams(nbk::ChaineN &identAlerte, nbk::ChaineN &identDico) const;

    CorrectionImpl *correction = nullptr;
    char const *explication = nullptr;
    char const *titreExplication = nullptr;
    char const *suggestion = nullptr;
    char const *paramsLien = nullptr;
    IdReglage reglage;
    IdArticle article;
    IdPrisme regroupement;
    uint16_t code = 0;
    typCertitude certitude = kCertitudeIncertaine;
    uint16_t indexDetectMult = 0;
    uint16_t typeDetection = 0;
    AttributsGen<uint16_t> drapeaux;
};
