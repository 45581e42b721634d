#include "Quorvel/rephrasing/ElementReformulation.h"

#include <new>

#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

ElementReformulation::ElementReformulation(IntervallePos intervalle, UniChaine texte, Filtre const *prisme,
                                           eTypeReformulation type, int origine, Rappel rappel)
    : rappel(std::move(rappel)), intervalle(intervalle), texte(std::move(texte)), prisme(prisme), type(type),
      origine(origine)
{
}

ElementReformulation::ElementReformulation(std::shared_ptr<Reformulation> const &record, Rappel r)
    : reformulation(record), rappel(std::move(r)), intervalle(record->DonneIntervalle()), texte(record->texte),
      prisme(record->DonneFiltre()), type(record->type), origine(record->origine)
{
}

ElementReformulation::~ElementReformulation() = default;

bool ElementReformulation::MetsAJour(int decalage, IntervallePos modification, bool)
{
    return IntervalleQuiSeMetsAJour::MetsAJour(decalage, modification, false);
}

std::shared_ptr<Reformulation> ElementReformulation::DonneReformulation()
{
    if (reformulation == nullptr)
        reformulation = std::make_shared<Reformulation>(shared_from_this());
    return reformulation;
}

void ElementReformulation::MetsMessage(std::optional<UniChaine> nouveau)
{
    message = std::move(nouveau);
    if (reformulation != nullptr)
        reformulation->message = message;
}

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
