/*
 * Answers requests for a word's dictionary summaries, either as a list or as one text for a given
 * type of work. Both entry points take the same path: a word of another language goes to that
 * language's interface, a word the module can serve goes to its summaries manager, and the rest
 * falls back to InterfaceRovavoImpl. ResumesPourMot chooses between the last two, so its
 * conditions hold for both.
 */
#include "libparlance/types/InterfaceRovavo.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexical/ResumesDicosModule.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

ResumesDicosModule *InterfaceRovavoLexique::ResumesPourMot(InterfaceRovavo_MotResultat const *mot) const
{
    // A word number above zero is required here because both callers cast it to uint64_t, where -1
    // would become a huge number.
    if (module == nullptr || mot == nullptr || mot->NoMot() <= 0 || mot->DonneLangue() != langue ||
        mot->VientDeDicoPerso())
        return nullptr;
    return module->DonneResumesDicos();
}

bool InterfaceRovavoLexique::DonneResumesPourMot(InterfaceRovavo_MotResultat const *mot,
                                                 nbk::ListeT<ResumesDicos::Resume> *resumes, bool decode,
                                                 bool drapeau)
{
    if (mot != nullptr && mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        // The test against this keeps the call from coming back to the same interface without end
        // when the look-up by language returns it.
        return autre && autre != this && autre->DonneResumesPourMot(mot, resumes, decode, drapeau);
    }
    ResumesDicosModule *gestionnaire = ResumesPourMot(mot);
    if (gestionnaire == nullptr)
        return InterfaceRovavoImpl::DonneResumesPourMot(mot, resumes, decode, drapeau);
    // The manager replaces the list it fills; the caller's summaries stay.
    nbk::ListeT<ResumesDicos::Resume> lus;
    // With a null resumes the look-up still runs, and only its found or not found answer comes
    // back.
    bool const trouve = gestionnaire->DonneResumesPourNoMot(DonneContextePerso(), static_cast<uint64_t>(mot->NoMot()),
                                                            resumes != nullptr ? &lus : nullptr, drapeau);
    if (resumes != nullptr)
        for (ResumesDicos::Resume &r : lus) {
            if (decode)
                r.DecodeEntitesHTML();
            resumes->Ajoute(std::move(r));
        }
    return trouve;
}

UniChaine InterfaceRovavoLexique::DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot,
                                                              unsigned int type, unsigned short drapeau)
{
    if (mot != nullptr && mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        return autre && autre != this ? autre->DonneResumePourMotEtOuvrage(mot, type, drapeau) : UniChaine();
    }
    ResumesDicosModule *gestionnaire = ResumesPourMot(mot);
    if (gestionnaire == nullptr)
        return InterfaceRovavoImpl::DonneResumePourMotEtOuvrage(mot, type, drapeau);
    return UniChaine(gestionnaire->DonneResumePourNoMot(DonneContextePerso(), static_cast<uint64_t>(mot->NoMot()),
                                                        static_cast<ResumesDicos::eTypeDictionnaire>(type),
                                                        drapeau != 0, 0));
}

} // namespace modules
