#include "libappgui/gui/CommunicationProtegeeQuorvelBureauWin.h"

#include <exception>

#include "libappgui/gui/FinProtection_p.h"

namespace {

template <typename Resultat, typename Appel>
Resultat ProtegeAppelBureau(ContexteUtilisation const &lien, Appel &&appel)
{
    std::exception_ptr echec;
    UniChaine contexte;
    try {
        return appel();
    } catch (...) {
        echec = std::current_exception();
        contexte = lien.PreteContexteUtilisation();
    }
    // The report's box may let the owner destroy the link: lien is not used again.
    fin_protection::Traite(std::move(echec), contexte, fin_protection::TextesBureau());
    return Resultat();
}

} // namespace

CommunicationProtegeeQuorvelBureauWin::CommunicationProtegeeQuorvelBureauWin()
    : CommunicationProtegeeQuorvelBureauWin(UniChaine(u"Communication Quorvel"))
{
}

CommunicationProtegeeQuorvelBureauWin::CommunicationProtegeeQuorvelBureauWin(UniChaine const &contexte)
    : ContexteUtilisation(contexte)
{
}

CommunicationProtegeeQuorvelBureauWin::~CommunicationProtegeeQuorvelBureauWin() = default;

UniChaine CommunicationProtegeeQuorvelBureauWin::ExecuteRequete(UniChaine requete)
{
    return ProtegeAppelBureau<UniChaine>(
        *this, [&] { return CommunicationQuorvelBureauWin::ExecuteRequete(std::move(requete)); });
}

bool CommunicationProtegeeQuorvelBureauWin::LanceApplication(bool attendre, bool lever, eTypeLancement type)
{
    return ProtegeAppelBureau<bool>(*this,
                                    [&] { return CommunicationQuorvelBureauWin::LanceApplication(attendre, lever, type); });
}

bool CommunicationProtegeeQuorvelBureauWin::QuitterApplication(bool parForce)
{
    return ProtegeAppelBureau<bool>(*this, [&] { return CommunicationQuorvelBureauWin::QuitterApplication(parForce); });
}
