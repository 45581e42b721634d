#pragma once

// What every error the language modules report answers alike: certain, of one
// language, with no combination key, vocabulary prism, short message, alert
// behaviour or module text of its own. Each error class of the modules
// derives from it and gives its kind (unknown word, rule).

#include <cstdint>
#include <memory>

#include "libparlance/results/ErrInfoImpl.h"

namespace analyseur {

class ErrModule : public ErrInfoImpl {
public:
    // ---- ErrInfo ----
    std::optional<nbk::ChaineN> CleCM() const override { return std::nullopt; }
    std::set<IdPrisme> DonnePrismesVocabulaire(ContextePerso const &) const override { return {}; }
    eTypeSuperBref DonneTypeSuperBref() const override { return eTypeSuperBrefAucun; }
    bool EstContexteSuivant() const override { return false; }
    bool EstCommeAlerte() const override { return false; }
    bool EstStyleVocabulaire() const override { return false; }
    bool EstReforme() const override { return false; }
    bool EstIncertaine() const override { return false; }
    int PorteCorrectionAffiche() const override { return 0; }
    eLangue DonneLangue() const override { return langue; }
    // The error's code among the module's: two detections of one kind of
    // error share it, so the corrector can treat their identical cases
    // together.
    uint32_t NumeroErreur() const override { return DonneCode(); }

    // ---- ErrInfoImpl ----
    // The title given in the user's language (MetsTitre), else the
    // language's title for the error's code; the same in every prism.
    nbk::ChaineN TitreExplicationModule(IdPrisme) const override;
    // The error's title as the analyser translated it for the user; placed in
    // the arena (empty: the language's own).
    void MetsTitre(Tas *tas, nbk::ChaineN const &texte);
    nbk::ChaineN ApostilleModule(IdPrisme) const override { return {}; }
    void FormateTexteAffiche(nbk::ChaineN &) const override {}
    bool EstFiltreeDansDialogues() const override { return false; }
    bool EstGraphieTresDifferente() const override { return false; }
    bool AlerteUniqueParMot(ContextePerso const &) const override { return false; }
    // An error is one whatever marks its word carries.
    bool AccepteRestriction1(int) const override { return true; }
    bool AccepteRestriction2(int) const override { return true; }

protected:
    // A certain error of that code, explained by that article of the
    // language's guide (0: none); the explanation is placed in the arena when
    // not empty.
    ErrModule(Tas *tas, eLangue langue_, uint16_t code, nbk::ChaineN const &explication,
              TypeSuggestion const &suggestion, int32_t article)
        : ErrInfoImpl(tas, code, kCertitudeErreur, explication,
                      article != 0 ? IdArticle(langue_, article) : IdArticle(), 0, IdReglage(), suggestion),
          langue(langue_)
    {
    }
    // An error of one of the user's rules (alerte): the engine takes its
    // title and link from the rule, and its explanation as written.
    ErrModule(Tas *tas, eLangue langue_, uint16_t code, typCertitude certitude, nbk::ChaineN const &explication,
              TypeSuggestion const &suggestion, std::shared_ptr<AlertePerso> const &alerte)
        : ErrInfoImpl(tas, code, certitude, explication, IdArticle(), 0, suggestion, IdPrisme(), IdReglage(),
                      AttributsGen<uint16_t>(), UniChaine(), UniChaine(), UniChaine(), alerte, 0),
          langue(langue_)
    {
    }
    ErrModule(ErrModule const &source, Tas *tas)
        : ErrInfoImpl(source, tas), titre(source.titre == nullptr ? nullptr : tas->MetsChaine(source.titre)),
          langue(source.langue)
    {
    }
    // What the title takes in an arena, for the classes' MemRequise.
    uint64_t MemRequiseTitre() const { return Tas::MemRequisePourChaine(titre); }

private:
    char const *titre = nullptr;
    eLangue langue;
};

} // namespace analyseur
