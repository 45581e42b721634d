#include "Quorvel/works/FenNote.h"

FenNote::FenNote(QWidget *parent) : QWidget(parent) {}

FenNote::~FenNote() = default;

void FenNote::MetsAnimationActive(bool active)
{
    animationActive = active;
}

DAfficheurHtmlAbstraitPourQuorvel *FenNote::DonneAfficheurHtml()
{
    return nullptr;
}
