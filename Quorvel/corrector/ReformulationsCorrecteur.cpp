// The proposals of a rephrasing request, placed in the corrector's text: their
// intervals in the window's text, the document's text of their blocks and
// differences, and the sentence each one lies in.

#include <memory>
#include <new>
#include <vector>

#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

namespace {

// The document positions of a window range over the displays of its start
// and of its last character; false when either end lies outside its display.
bool ConvertisVersDocument(Affichage const &premier, Affichage const &dernier, int debut, int fin, int &debutDocument,
                           int &finDocument)
{
    try {
        if (debut == fin) {
            debutDocument = finDocument = premier.ConvertisPositionVersTexteur(debut, false);
        } else {
            debutDocument = premier.ConvertisPositionVersTexteur(debut, true);
            finDocument = dernier.ConvertisPositionVersTexteur(fin, false);
        }
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return false;
    }
    return debutDocument >= 0 && finDocument >= debutDocument;
}

} // namespace

nbk::ChaineN DonneTexteDocumentIntervalle(CtrlCorrecteur *ctrl, int debut, int fin)
{
    if (ctrl == nullptr || ctrl->texteur == nullptr || debut < 0 || fin < debut)
        return {};
    Affichage *premier = nullptr;
    Affichage *dernier = nullptr;
    ctrl->DonneAffichagesPourIntervalle(debut, fin, premier, dernier);
    if (premier == nullptr || dernier == nullptr)
        return {};
    int const zone = premier->DonneIndexZone();
    if (zone != dernier->DonneIndexZone() || zone < 0 || static_cast<std::size_t>(zone) >= ctrl->zonesTexte.size() ||
        ctrl->zonesTexte[static_cast<std::size_t>(zone)] == nullptr)
        return {};
    int debutDocument = 0;
    int finDocument = 0;
    if (!ConvertisVersDocument(*premier, *dernier, debut, fin, debutDocument, finDocument))
        return {};
    // The zone gives the null string for a range that reaches past its text.
    return ctrl->zonesTexte[static_cast<std::size_t>(zone)]->DonneSousTexte(debutDocument, finDocument, true);
}

std::shared_ptr<Reformulation> CreeReformulation(std::shared_ptr<ElementReformulation> const &requete,
                                                 DiffReformulation::ReformulationsParBloc const &bloc,
                                                 CtrlCorrecteur *ctrl)
{
    if (requete == nullptr)
        return nullptr;
    UniChaine const texteRequete = requete->DonneTexte();
    int32_t const debutRequete = requete->DonneIntervalle().debut;
    DiffReformulation::Intervalle const i = bloc.intervalle;
    if (i.debut < 0 || i.fin < i.debut || i.fin > texteRequete.Longueur())
        return nullptr;
    int32_t const debutBloc = debutRequete + i.debut;
    int32_t const finBloc = debutRequete + i.fin;

    auto reformulation = std::make_shared<Reformulation>();
    UniChaine const original = ExtraitReformulation(texteRequete, i.debut, i.Longueur());
    nbk::ChaineN const texteDocument = DonneTexteDocumentIntervalle(ctrl, debutBloc, finBloc);
    reformulation->texte = original;
    reformulation->MetsIntervalle({debutBloc, finBloc});

    bool const avecStatistique = requete->DonneType() == eTypeReformulationRaccourcissement;
    TexteDocumentPlage plage;
    if (ctrl != nullptr)
        plage = [ctrl, debutBloc](int32_t debut, int32_t fin) {
            return DonneTexteDocumentIntervalle(ctrl, debutBloc + debut, debutBloc + fin);
        };
    for (auto const &alternative : bloc.reformulations) {
        if (!alternative || alternative->differences.empty())
            continue;
        auto groupe = CreeGroupeDeDifferences(original, *alternative, debutBloc, avecStatistique, plage);
        if (groupe == nullptr)
            continue;
        if (!texteDocument.EstVide())
            groupe->texteDocument = texteDocument;
        reformulation->propositions.push_back(std::move(groupe));
    }
    return reformulation->propositions.empty() ? nullptr : reformulation;
}

std::vector<std::shared_ptr<Reformulation>>
CreeReformulationsParBloc(std::shared_ptr<ElementReformulation> const &requete,
                          std::vector<DiffReformulation::ReformulationsParBloc> &blocs, CtrlCorrecteur *ctrl)
{
    std::vector<std::shared_ptr<Reformulation>> reformulations;
    for (auto const &bloc : blocs)
        if (auto r = CreeReformulation(requete, bloc, ctrl); r != nullptr && !r->propositions.empty())
            reformulations.push_back(std::move(r));
    for (auto const &r : reformulations) {
        if (requete->DonneAffichage() != nullptr)
            MetsPhraseReformulation(r, requete, ctrl);
        CopieInfosRequete(r, requete);
    }
    std::vector<DiffReformulation::ReformulationsParBloc>().swap(blocs);
    return reformulations;
}

// The unit's taking of its answer lives beside the builder it calls, so that
// the records' own sources build without the corrector (the fuzz harnesses
// compile them alone).
std::vector<std::shared_ptr<Reformulation>>
ElementReformulation::PrendsResultats(std::vector<DiffReformulation::ReformulationsParBloc> &blocs,
                                      CtrlCorrecteur *ctrl)
{
    std::vector<std::shared_ptr<Reformulation>> records;
    try {
        std::vector<DiffReformulation::ReformulationsParBloc> copie;
        copie.swap(blocs);
        records = CreeReformulationsParBloc(shared_from_this(), copie, ctrl);
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return {};
    }
    // The known record takes the answer when the answer is for its own
    // stretch. A stretch that came back in several blocks (a selection over
    // sentences) keeps every block's record: given to the known record, the
    // other blocks' proposals would be lost and the first one's would lie
    // over the wrong interval.
    if (reformulation != nullptr && records.size() == 1 &&
        records.front()->DonneIntervalle() == reformulation->DonneIntervalle()) {
        std::shared_ptr<Reformulation> const &neuf = records.front();
        reformulation->PrendsPropositions(neuf);
        if (neuf->DonneAffichage() != nullptr) {
            reformulation->MetsAffichage(neuf->DonneAffichage());
            reformulation->MetsTexte(neuf->DonneTexte());
        }
        return {reformulation};
    }
    return records;
}

void MetsPhraseReformulation(std::shared_ptr<Reformulation> const &reformulation,
                             std::shared_ptr<ElementReformulation> const &, CtrlCorrecteur *ctrl)
{
    if (ctrl == nullptr || reformulation == nullptr)
        return;
    // Each proposal's own block: the reference text is what the window holds
    // over the proposal's interval, as every later comparison reads it.
    IntervallePos const i = reformulation->DonneIntervalle();
    Affichage *affichage = ctrl->DonneAffichagePourPosition(i.debut, false, nullptr);
    if (affichage == nullptr || i.debut < affichage->DonneDebutDansTexte() ||
        i.debut >= affichage->DonneDebutDansTexte() + affichage->DonneLongueurTexte())
        return;
    reformulation->MetsTexte(ctrl->DonneExtraitTexte(i.debut, i.fin, 0, false));
    reformulation->MetsAffichage(affichage);
}

void CopieInfosRequete(std::shared_ptr<Reformulation> const &reformulation,
                       std::shared_ptr<ElementReformulation> const &requete)
{
    if (reformulation == nullptr || requete == nullptr)
        return;
    reformulation->prisme = requete->DonneFiltre();
    reformulation->type = requete->DonneType();
    reformulation->origine = requete->DonneOrigine();
}
