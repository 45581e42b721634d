#pragma once

// A word of a personal dictionary as a search found it: the entry itself
// (shared with the dictionary), the form that matched (its canonical form or
// one of its inflected forms), the language in which it is offered, the
// dictionary's identifier and where the match stands in the searched text. The
// language modules make one per language for each match (through
// LibparlanceAbs::CreeInfoFormeDico), adding what their corrector reads of a
// form; the engine's tests use it as it is.
//
// Immutable past the marks that the searches set (positions, corrections,
// dictionary identifier); the entry is only read.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/InfoFormeDicoImpl.h"

enum class eLangue : int32_t;

namespace rdico {

class InfoFormeCanoniqueDicoPerso;

class LIBPARLANCE_EXPORT FormeDicoPerso : public InfoFormeDicoImpl {
public:
    // The inflected form that matched, when one did: its index in the entry's
    // list of inflected forms (kAucuneFlexion for the canonical form).
    static constexpr int32_t kAucuneFlexion = -1;

    FormeDicoPerso(std::shared_ptr<InfoFormeCanoniqueDicoPerso const> entree, nbk::ChaineN forme, eLangue langue,
                   int32_t indexFlexion = kAucuneFlexion);
    FormeDicoPerso(FormeDicoPerso const &) = default;
    ~FormeDicoPerso() override;

    // ---- rdico::InfoFormeDico ----
    nbk::ChaineN const &DonneChaine() const override { return forme; }
    // The entry's identifier.
    unsigned int DonneNoMot() const override { return noMot; }
    unsigned int DonneNoCateg() const override { return categ; }
    unsigned char DonneRangCorrespondance() const override { return nbErreurs == 0 ? 0 : 2; }
    void MetsNbErreurs(unsigned char nb) override { nbErreurs = nb; }
    unsigned short DonneDebut() const override { return debut; }
    void MetsDebut(unsigned short d) override { debut = d; }
    unsigned short DonneFin() const override { return fin; }
    void MetsFin(unsigned short f) override { fin = f; }
    bool ConditionRejetVariante1() const override { return false; }
    bool ConditionRejetVariante2() const override { return false; }
    unsigned char const *DonneNosFlexions() const override { return nullptr; }
    void MetsTrouveeParVariante(bool) override {}
    void MetsSeparateurIgnore(bool) override {}
    bool EstIssueDeSousJetons() const override { return sousJetons; }
    void MetsIssueDeSousJetons(bool oui) override { sousJetons = oui; }
    void MetsNoDecoupage(unsigned short) override {}
    // Every personal word may be offered.
    bool EstAcceptee(ContextePerso const &, int, nbk::TableTriee<UniChaine, uint64_t> const &,
                     nbk::ChaineN const &) const override
    {
        return true;
    }
    unsigned char DonneNbSyllabes(nbk::ChaineN const &, bool) const override { return 0; }
    unsigned char DonneNbSyllabesRacine() const override { return 0; }

    nbk::ChaineN IdentDico() const override { return identDico; }
    void MetsIdentDico(nbk::ChaineN const &ident) override { identDico = ident; }
    eLangue Langue() const override { return langue; }
    unsigned int NoForme() const override { return noMot; }
    nbk::ChaineN Variante() const override;
    bool EstFormeApprochee() const override { return nbErreurs != 0; }
    bool EstFormeDicoPerso() const override { return true; }
    // The entry's canonical form.
    nbk::ChaineN DonneForme() const override;
    // A word of the same kind as the entry: its category, in a language of the
    // entry (whatever its identifier and dictionary).
    bool CorrespondAEntree(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree) const override;
    // The forms of one entry merge into one proposal: the first of them.
    std::shared_ptr<ResultatFusionFormes> FusionneFormes(nbk::ListeT<std::shared_ptr<InfoFormeDico>> const &formes,
                                                         nbk::ChaineN const &mot) const override;
    bool EstSansNoMot() const override { return true; }

    // ---- Own ----
    std::shared_ptr<InfoFormeCanoniqueDicoPerso const> const &Entree() const { return entree; }
    int32_t IndexFlexion() const { return indexFlexion; }
    unsigned char NbErreurs() const { return nbErreurs; }

private:
    std::shared_ptr<InfoFormeCanoniqueDicoPerso const> entree;
    nbk::ChaineN forme;
    nbk::ChaineN identDico;
    eLangue langue;
    int32_t indexFlexion;
    unsigned int noMot = 0;
    unsigned int categ = 0;
    unsigned char nbErreurs = 0;
    unsigned short debut = 0;
    unsigned short fin = 0;
    bool sousJetons = false;
};

} // namespace rdico
