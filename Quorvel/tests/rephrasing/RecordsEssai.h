#pragma once

// Rephrasing records made as the program makes them: the engine's own
// differences (on the staged modules) between a sentence and proposals
// written for it, turned into records by the proposals' builder.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"

namespace essais_reformulation_records {

inline std::string U8(std::u16string const &s) { return QString::fromStdU16String(s).toStdString(); }
inline std::string U8(UniChaine const &s) { return U8(s.Texte()); }

inline std::shared_ptr<ElementReformulation> Unite(std::u16string const &texte, int32_t debut = 0,
                                                   Filtre const *prisme = nullptr,
                                                   eTypeReformulation type = eTypeReformulationReecriture)
{
    return std::make_shared<ElementReformulation>(IntervallePos{debut, debut + static_cast<int32_t>(texte.size())},
                                                  UniChaine(texte), prisme, type, 1);
}

// The records of the source placed at debut in the window's text, one per
// block of the engine that has a usable proposal.
inline std::vector<std::shared_ptr<Reformulation>> Records(std::u16string const &source,
                                                           std::vector<std::u16string> const &propositions,
                                                           int32_t debut = 0, Filtre const *prisme = nullptr,
                                                           eTypeReformulation type = eTypeReformulationReecriture)
{
    std::vector<nbk::ChaineN> choisies;
    for (auto const &p : propositions)
        choisies.emplace_back(p);
    auto blocs = DiffReformulation::RegroupeParBloc(*soutien_quorvel::MoteurCorrecteur::Contexte(),
                                                    nbk::ChaineN(source), type, choisies);
    return CreeReformulationsParBloc(Unite(source, debut, prisme, type), blocs, nullptr);
}

// The one record of a one-sentence source.
inline std::shared_ptr<Reformulation> Record(std::u16string const &source,
                                             std::vector<std::u16string> const &propositions, int32_t debut = 0,
                                             Filtre const *prisme = nullptr)
{
    auto records = Records(source, propositions, debut, prisme);
    return records.size() == 1 ? records.front() : nullptr;
}

// Every difference of the proposal made applicable.
inline void RendsApplicable(GroupeDeDifferences &g)
{
    for (auto &d : g.differences) {
        d.nonConvertible = false;
        d.remplacable = true;
    }
}

} // namespace essais_reformulation_records
