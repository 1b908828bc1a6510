// Texts a user could type into the panel's fields, made from a seed: numbers of any size in every
// accepted form, near-numbers, garbage, nothing, and angles near the special ones.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Digits(int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += static_cast<char>('0' + Pick(10));
        return s;
    }

    // A well-formed number of any size, written in any of the accepted forms.
    std::string Number()
    {
        std::string s(Pick(4) == 0 ? "  " : "");
        s += Pick(3) == 0 ? "-" : Pick(5) == 0 ? "+" : "";
        s += Digits(1 + Pick(Pick(8) == 0 ? 40 : 4));
        if (Pick(2))
            s += "." + Digits(Pick(6));
        if (Pick(3) == 0) {
            static const int exponents[] = {1, 5, 38, 39, 40, 300, 308, 400, 4931, 4933, 5119, 5120, 6000};
            s += Pick(2) ? "e" : "E";
            s += Pick(2) ? "-" : Pick(2) ? "+" : "";
            s += Pick(2) ? std::to_string(Pick(45)) : std::to_string(exponents[Pick(std::size(exponents))]);
        }
        return s;
    }

    // Anything a user could type: numbers, near-numbers, garbage, nothing.
    std::string Text()
    {
        switch (Pick(10)) {
        case 0: return "";
        case 1: {
            static const char alphabet[] = "0123456789.-+eE ,x\t";
            std::string s;
            for (int i = Pick(8); i > 0; --i)
                s += alphabet[Pick(sizeof alphabet - 1)];
            return s;
        }
        case 2: return Number() + (Pick(2) ? " " : ",5");
        default: return Number();
        }
    }

    std::string Angle()
    {
        static const char* special[] = {"0",    "90",    "180",   "270",   "360",   "450",  "540",  "-90",
                                        "89.9", "179.9", "180.1", "269.9", "270.1", "1e21", "-1e30"};
        switch (Pick(3)) {
        case 0: return special[Pick(std::size(special))];
        case 1: return std::to_string(Pick(1440) - 720) + "." + Digits(2);
        default: return Text();
        }
    }

    // orthoplot-render's options for a random panel: both angles, the picture's window and the
    // function's limits, each with a text of its own.
    std::vector<std::pair<std::string, std::string>> PanelOptions()
    {
        std::vector<std::pair<std::string, std::string>> options;
        for (const char* name : {"alfa", "beta"})
            options.emplace_back(name, Angle());
        for (const char* name : {"x1", "x2", "y1", "bound-x1", "bound-x2", "bound-y1", "bound-y2"})
            options.emplace_back(name, Text());
        return options;
    }

private:
    std::mt19937 random_;
};
