#pragma once
// The hidden window that holds the named canton pictures of every language:
// picture i + BlocLanguePays x (language - 1) is canton i's. It is only
// loaded to copy them and unloaded again.

#include "engine/Communs.h"
#include "platform/Controles.h"

#include <QWidget>
#include <array>
#include <cstdint>

inline constexpr int BlocLanguePays = 150;

// The named picture of canton i in a language, among the resources.
QString CheminImagePays(int langue, int i);

class FenetrePays : public QWidget {
  public:
    // Only the pictures of `langue` are decoded when one is given (the others
    // stay empty): a copy needs no more.
    explicit FenetrePays(std::int16_t langue = 0);
    ~FenetrePays() override;
    std::array<Plateforme::Image*, BlocLanguePays + NombreCantons + 1> Pays{};
};
