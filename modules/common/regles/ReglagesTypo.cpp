#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

namespace {

// What the context's settings say: objet is the catalogue's object for the language.
ReglagesTypo DuContexte(ReglagesLing const &catalogue, ReglagesMonolingues const *objet, eLangue langue)
{
    ReglagesTypo r;
    if (langue != eLangue::Francais)
        r.guillemets = eGuillemets::Anglais;
    r.espaceFine = catalogue.CarEspaceFine();

    // The language's settings, when this module gave the context its object
    // (a context it has not served yet keeps the defaults).
    using R = modules::ReglagesModule;
    if (auto const *module = dynamic_cast<R const *>(objet)) {
        auto const oui = [module](R::eReglage reglage) { return module->DonneReglageTypo(reglage)->ValeurBooleen(); };
        r.espaces = oui(R::kEspaces);
        r.conventions = oui(R::kConventions);
        r.majuscules = oui(R::kMajuscules);
        r.repetitions = oui(R::kRepetitions);
        r.grammaire = oui(R::kGrammaire);
        r.accordGroupeNom = oui(R::kAccordGroupeNom);
        r.accordSujetVerbe = oui(R::kAccordSujetVerbe);
        r.participes = oui(R::kParticipes);
        r.homophones = oui(R::kHomophones);
        r.articleIndefini = oui(R::kArticleIndefini);
        r.formesVerbales = oui(R::kFormesVerbales);
        r.confusions = oui(R::kConfusions);
        r.fineAvantPonctuation = oui(R::kFineAvantPonctuation);
        r.fineDansGuillemets = oui(R::kFineDansGuillemets);
        r.apostropheTypographique = oui(R::kApostropheTypographique);
        r.ligatures = oui(R::kLigatures);
        r.points = oui(R::kPointsDeSuspension);
        r.majusculesAccentuees = oui(R::kMajusculesAccentuees);
        r.guillemetsTypographiques = oui(R::kGuillemetsTypographiques);
        r.tirets = oui(R::kTirets);
        switch (module->DonneReglageTypo(R::kGuillemets)->ValeurEntier()) {
        case 0:
            r.guillemets = eGuillemets::Francais;
            break;
        case 1:
            r.guillemets = eGuillemets::Anglais;
            break;
        case 2:
            r.guillemets = eGuillemets::Droits;
            break;
        default:
            break;
        }
    }

    // Most English is typed with straight quotes and apostrophes: unless the
    // user asks for the typographic forms, both are accepted.
    if (langue != eLangue::Francais && !r.guillemetsTypographiques) {
        r.apostropheTypographique = false;
        r.guillemets = eGuillemets::Droits;
    }
    return r;
}

// What the client can show.
void MetsClient(ReglagesTypo &r, CtrlCorr const *controleur)
{
    if (controleur != nullptr) {
        r.espaceInsecDisponible = controleur->EspaceInsecDisponible();
        r.espaceFineDisponible = r.espaceInsecDisponible && controleur->EspaceFineDisponible();
    }
}

} // namespace

ReglagesTypo LisReglagesTypo(ContextePerso const &contexte, CtrlCorr const *controleur, eLangue langue)
{
    ReglagesLing const &catalogue = contexte.DonneReglagesLing();
    ReglagesTypo r = DuContexte(catalogue, catalogue.DonneReglagesMonolingues(langue), langue);
    MetsClient(r, controleur);
    return r;
}

ReglagesTypo ReglagesTypoGardes::Lis(ContextePerso const &contexte, CtrlCorr const *controleur, eLangue langue_)
{
    ReglagesLing const &catalogue_ = contexte.DonneReglagesLing();
    ReglagesMonolingues const *objet_ = catalogue_.DonneReglagesMonolingues(langue_);
    // The number first: a value changed while they are read makes the next
    // segment read them again.
    uint64_t const maintenant = Reglage::GenerationValeurs();
    if (maintenant != generation || &catalogue_ != catalogue || objet_ != objet || langue_ != langue) {
        gardes = DuContexte(catalogue_, objet_, langue_);
        generation = maintenant;
        catalogue = &catalogue_;
        objet = objet_;
        langue = langue_;
    }
    ReglagesTypo r = gardes;
    MetsClient(r, controleur);
    return r;
}

} // namespace regles
