// The settings of a session: lists of (key, value) pairs written into the
// personal context's settings, predefined sets, and the re-work each kind of
// change asks for.

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"

namespace correcteur::async {

namespace {

// Keys a tolerant call accepts silently when the settings hold no setting of
// that key: settings that no longer exist, or that a session does not carry.
constexpr std::array<char16_t const *, 75> kClesToleres = {
    u"reglagesEN.typographie.nombres.separateurs", u"preferences.correcteur.caches.limiteEspaceDisque",
    u"preferences.correcteur.caches.nbFichiersEnregistrement", u"complementsRecherche.moteurCartes",
    u"reglages.style.exprEtrangeres.groupeActif", u"reglages.style.phrasesLongues.groupeActif",
    u"reglages.style.phrasesLongues.nbMots", u"reglages.style.cascades.groupeActif",
    u"reglagesEN.style.exprEtrangeres.groupeActif", u"reglagesEN.style.phrasesLongues.groupeActif",
    u"reglagesEN.style.phrasesLongues.nbMots", u"reglagesEN.style.cascades.groupeActif",
    u"reglages.typographie.nombres.separateurs", u"reglagesEN.espacements.corrigerEspacesSignes",
    u"reglages.style.verbesTernes.groupeActif", u"reglages.style.regionalismes.groupeActif",
    u"reglages.style.niveaux.groupeActif", u"reglages.style.inconvenants.groupeActif",
    u"reglages.style.offensants.groupeActif", u"reglages.style.pleonasmes.groupeActif",
    u"reglages.style.passives.groupeActif", u"reglages.style.impersonnelles.groupeActif",
    u"reglages.style.participiales.groupeActif", u"reglages.style.verbeAbsent.groupeActif",
    u"reglages.style.negatives.groupeActif", u"reglages.lisibilite.phrasesLongues.groupeActif",
    u"reglages.lisibilite.cascades.groupeActif", u"reglages.lisibilite.motsRares.groupeActif",
    u"reglages.lisibilite.motsInconnus.groupeActif", u"reglages.lisibilite.abreviations.groupeActif",
    u"reglages.lisibilite.exprEtrangeres.groupeActif", u"reglages.lisibilite.motsLongs.groupeActif",
    u"reglagesEN.style.verbesTernes.groupeActif", u"reglagesEN.style.verbesTernes.empan",
    u"reglagesEN.style.verbesTernes.verbeEtre", u"reglagesEN.style.regionalismes.groupeActif",
    u"reglagesEN.style.niveaux.groupeActif", u"reglagesEN.style.offensants.groupeActif",
    u"reglagesEN.style.pleonasmes.groupeActif", u"reglagesEN.style.nominalisations.groupeActif",
    u"reglagesEN.style.formesNonContract.groupeActif", u"reglagesEN.style.passives.groupeActif",
    u"reglagesEN.style.passives.empan", u"reglagesEN.style.impersonnelles.groupeActif",
    u"reglagesEN.style.impersonnelles.empan", u"reglagesEN.style.splitInfinitives.groupeActif",
    u"reglagesEN.style.verbeAbsent.groupeActif", u"reglagesEN.style.verbeAbsent.empan",
    u"reglagesEN.style.exprVerbeuses.groupeActif", u"reglagesEN.lisibilite.phrasesLongues.groupeActif",
    u"reglagesEN.lisibilite.phrasesLongues.nbMots", u"reglagesEN.lisibilite.cascades.groupeActif",
    u"reglagesEN.lisibilite.motsRares.groupeActif", u"reglagesEN.lisibilite.motsRares.sensibilite",
    u"reglagesEN.lisibilite.motsInconnus.groupeActif", u"reglagesEN.lisibilite.abreviations.groupeActif",
    u"reglagesEN.lisibilite.exprEtrangeres.groupeActif", u"reglagesEN.lisibilite.motsLongs.groupeActif",
    u"reglagesEN.lisibilite.motsLongs.sensibilite", u"reglages.lisibilite.phrasesLongues.sensibilite",
    u"reglages.typographie.corrigerLigaturesManquantes", u"reglages.guillemets.alerterGuillemets",
    u"reglages.guillemets.appliquerNorme", u"reglages.guillemets.tolererGuillemetsFrancais",
    u"reglages.guillemets.tolererGuillemetsAnglais", u"reglages.guillemets.tolererGuillemetsFrancaisSimples",
    u"reglages.guillemets.tolererGuillemetsAnglaisSimples", u"reglages.guillemets.tolererGuillemetsDroits",
    u"correcteurDesactiverAudio", u"reglages.lisibilite.phrasesLongues.triParLongueur",
    u"reglages.phonetique.prononciationFR", u"reglages.phonetique.prononciationEN",
    u"reglagesEN.ponctuation.virgElemIncident", u"reglages.style.homographes.sensibilite",
    u"reglages.definitions.afficherDecoupageSyll"};

bool EstCleToleree(UniChaine const &cle)
{
    return std::any_of(kClesToleres.begin(), kClesToleres.end(),
                       [&cle](char16_t const *t) { return cle == UniChaine(std::u16string_view(t)); });
}

bool EstDeType(TypeReglage type, std::size_t indexValeur)
{
    switch (indexValeur) {
    case 0: return type == kReglageChaine;
    case 1:
        return type == kReglageEntierEchelle || type == kReglageChoixBoutons || type == kReglageChoixListe ||
               type == kReglageEntierBornes;
    case 2: return type == kReglageBooleenGroupe || type == kReglageBooleenDependants || type == kReglageBooleen;
    case 3: return type == kReglageListeChaines;
    case 4: return type == kReglageListeChainesEtBool;
    default: return false;
    }
}

void AppliqueLinguistique(ContextePerso &contexte, UniChaine const &cle, ValeurReglage const &valeur, bool tolerant,
                          std::vector<std::string> &erreurs)
{
    Reglage *reglage = contexte.DonneReglagesLinguistiques().DonneReglage(cle, kAccesReglagesTous);
    if (reglage == nullptr) {
        if (!(tolerant && EstCleToleree(cle)))
            erreurs.push_back("La clé de réglage n'a pas été trouvée: \"" + to_string(cle) + "\".\n");
        return;
    }
    if (!EstDeType(reglage->DonneType(), valeur.index())) {
        erreurs.push_back("La clé \"" + to_string(cle) +
                          "\" n'est pas associée à un réglage du même type que celui reçu.\n");
        return;
    }
    switch (valeur.index()) {
    case 0: reglage->MetsValeur(std::get<0>(valeur)); break;
    case 1: reglage->MetsValeur(std::get<1>(valeur)); break;
    case 2: reglage->MetsValeur(std::get<2>(valeur)); break;
    case 3: reglage->MetsValeur(std::get<3>(valeur)); break;
    case 4: {
        auto *liste = dynamic_cast<ReglageDeTypeListeDeChainesEtBool *>(reglage);
        if (liste == nullptr) {
            erreurs.push_back("La clé \"" + to_string(reglage->DonneCle(u'/')) +
                              "\" n'est pas associée à un objet Reglage du bon type.\n");
            return;
        }
        // Merged by text: the same list given at each initialisation must not
        // make the user's list grow. Merged in a copy then put back whole:
        // another session's analysis may be reading the list.
        ReglageDeTypeListeDeChainesEtBool::Liste courante =
            static_cast<ReglageDeTypeListeDeChainesEtBool const *>(liste)->ValeurListeDeChainesEtBool();
        for (auto const &[texte, actif] : std::get<4>(valeur)) {
            bool trouve = false;
            for (std::size_t i = 0; i < courante.size(); ++i)
                if (courante[i].first == texte) {
                    courante[i].second = actif;
                    trouve = true;
                    break;
                }
            if (!trouve)
                courante.Ajoute(nbk::Paire<UniChaine, bool>(texte, actif));
        }
        liste->MetsListe(std::move(courante));
        break;
    }
    default: break;
    }
}

} // namespace

std::vector<std::string> CorrecteurAsync::MetsReglages(ContextePerso &contexte, ValeursReglages const &reglages,
                                                       bool tolerant)
{
    std::vector<std::string> erreurs;
    for (auto const &[cle, valeur] : reglages) {
        if (valeur.valueless_by_exception())
            throw std::bad_variant_access();
        if (valeur.index() == 1) {
            if (InterfaceReglage *prisme = Filtre::DonneInterfaceReglage(contexte, nbk::ChaineN(cle.Texte()))) {
                prisme->MetsValeur(std::get<1>(valeur));
                continue;
            }
        } else if (valeur.index() == 2 && Prisme::FiltreAvecIdUnique(cle) != nullptr) {
            continue;
        }
        AppliqueLinguistique(contexte, cle, valeur, tolerant, erreurs);
    }
    return erreurs;
}

ValeursReglages CorrecteurAsync::DonneValeursReglages(std::vector<Reglage *> const &reglages)
{
    ValeursReglages valeurs;
    for (Reglage *r : reglages) {
        if (r == nullptr)
            continue;
        UniChaine const cle = r->DonneCle(u'.');
        TypeReglage const type = r->DonneType();
        if (EstDeType(type, 2)) {
            valeurs.emplace_back(cle, r->ValeurBooleen());
        } else if (EstDeType(type, 1)) {
            valeurs.emplace_back(cle, r->ValeurEntier());
        } else if (type == kReglageChaine) {
            valeurs.emplace_back(cle, r->ValeurChaine());
        } else if (type == kReglageListeChaines) {
            auto const l = r->ValeurListeDeChaines();
            std::vector<UniChaine> textes;
            for (std::size_t i = 0; i < l.size(); ++i)
                textes.push_back(l[i]);
            valeurs.emplace_back(cle, std::move(textes));
        } else if (type == kReglageListeChainesEtBool) {
            std::vector<std::pair<UniChaine, bool>> paires;
            if (auto const *liste = dynamic_cast<ReglageDeTypeListeDeChainesEtBool const *>(r)) {
                auto const l = liste->ValeurListeDeChainesEtBool();
                for (std::size_t i = 0; i < l.size(); ++i)
                    paires.emplace_back(l[i].first, l[i].second);
            }
            valeurs.emplace_back(cle, std::move(paires));
        }
    }
    return valeurs;
}

void CorrecteurAsync::AppliquerReglages(actions::AppliquerReglages const &action)
{
    Poste([this, action] { AppliquerReglagesSync(action); });
}

void CorrecteurAsync::AppliquerReglages(ValeursReglages const &reglages)
{
    actions::AppliquerReglages action;
    action.reglages = reglages;
    AppliquerReglages(action);
}

void CorrecteurAsync::AppliquerReglagesPredefinis(actions::AppliquerReglagesPredefinis const &action)
{
    Poste([this, action] { AppliquerReglagesPredefinisSync(action); });
}

void CorrecteurAsync::AppliquerReglagesPredefinis(eReglagesPredefinis reglages)
{
    AppliquerReglagesPredefinis(actions::AppliquerReglagesPredefinis{reglages});
}

void CorrecteurAsync::AppliquerReglagesSync(actions::AppliquerReglages const &action)
{
    e->Compte(1);
    AppliquerChangementsReglagesSync([this, &action](ContextePerso &contexte) {
        std::vector<std::string> const erreurs = MetsReglages(contexte, action.reglages, true);
        if (erreurs.empty())
            return true;
        ErreurSync(erreurs);
        return false;
    });
}

void CorrecteurAsync::AppliquerReglagesPredefinisSync(actions::AppliquerReglagesPredefinis const &action)
{
    e->Compte(2);
    AppliquerChangementsReglagesSync([&action](ContextePerso &contexte) {
        contexte.DonneReglagesLing().ReglagesPredefinis(
            static_cast<ReglagesLing::eReglagesPredefinis>(action.reglagesPredefinis));
        return true;
    });
}

std::mutex &VerrouContextesPartages()
{
    static std::mutex verrou;
    return verrou;
}

void CorrecteurAsync::AppliquerChangementsReglagesSync(std::function<bool(ContextePerso &)> const &changement)
{
    InterrompsLAnalyseSync();
    ++e->versionDocument;
    ReglagesLinguistiques &reglages = e->contextePerso->DonneReglagesLinguistiques();
    std::unique_lock verrou(VerrouContextesPartages());
    std::unique_ptr<ReglagesLinguistiques> const copie(reglages.Clone());
    bool const change = changement(*e->contextePerso);
    unsigned int const genres = change ? reglages.CalculeChgmtReglages(*copie, nullptr) : 0;
    verrou.unlock();
    if (change) {
        if ((genres & 0x2) != 0)
            e->ctrlCorr->ForceRecorrectionComplete();
        if ((genres & 0x3) != 0) {
            e->texteFiltray = AppliquerFiltreCorrectionSync(e->filtreCorrection, e->texteACorriger);
            e->ctrlCorr->PrendsTexteACorriger(e->texteFiltray, e->phrases);
        } else {
            if ((genres & (0x4 | 0x400 | 0x800)) != 0)
                RenvoyerAnalysesLocalesSync();
            uint32_t const version = e->versionDocument.load();
            ModifierJournalEvenements([version](std::vector<Evenement> &j) {
                evenements::NouveauDecoupage decoupage;
                decoupage.versionDocument = version;
                j.push_back(std::move(decoupage));
            });
        }
    }
    ReparsLAnalyseSync();
}

} // namespace correcteur::async
