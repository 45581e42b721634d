#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

#include <string>

#include "libcorekit/strings/UniChaine.h"

namespace rdico {

InfoFormeCanoniqueDicoPerso::~InfoFormeCanoniqueDicoPerso() = default;

void InfoFormeCanoniqueDicoPerso::_MetsForme(nbk::ChaineN f, bool propre)
{
    forme = std::move(f);
    formePropre = propre;
}

void InfoFormeCanoniqueDicoPerso::MetsTraits(std::vector<Trait> t)
{
    traits = std::move(t);
}

void InfoFormeCanoniqueDicoPerso::MetsTraitsChaine(std::vector<TraitChaine> t)
{
    traitsChaine = std::move(t);
}

void InfoFormeCanoniqueDicoPerso::MetsFormesFlechies(std::vector<InfoFormeFlechieDicoPerso> f)
{
    formesFlechies = std::move(f);
}

UniChaine InfoFormeCanoniqueDicoPerso::ChaineCateg(ContextePerso const &, uint64_t) const
{
    return UniChaine(std::to_string(categ).c_str(), UniChaine::kCodageUTF8);
}

void InfoFormeCanoniqueDicoPerso::DonneResume(nbk::ChaineN &sortie, ContextePerso const &, eLangue,
                                              ResumesDicos::eTypeDictionnaire) const
{
    std::u16string texte;
    for (TraitChaine const &t : traitsChaine) {
        if (t.second.EstVide())
            continue;
        if (!texte.empty())
            texte += u"; ";
        texte += t.second.Prete();
    }
    sortie = nbk::ChaineN(std::u16string_view(texte));
}

bool InfoFormeCanoniqueDicoPerso::DonneResumes(ContextePerso const &contexte, eLangue langue,
                                               nbk::ListeT<ResumesDicos::Resume> &resumes) const
{
    ResumesDicos::Resume resume;
    DonneResume(resume.texte, contexte, langue, resume.type);
    if (resume.texte.EstVide())
        return false;
    resume.cardinalitay = 1;
    resumes.Ajoute(std::move(resume));
    return true;
}

XMLGenerateurOuvrageImpl *InfoFormeCanoniqueDicoPerso::CreeGenerateur(InterfaceRovavo_MotResultat *,
                                                                      InterfaceRechercheDico &, InterfaceRovavo *,
                                                                      InterfaceRovavoML *, int) const
{
    return nullptr;
}

} // namespace rdico
