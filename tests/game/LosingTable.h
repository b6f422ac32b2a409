#pragma once

// A three-card table of the first easy deal, 25 moves into a line that wins it. Moving the
// king of diamonds and the queen of spades into the empty third column loses it: the solver
// proves that the queen of clubs they turn up can never leave the two of hearts.
inline constexpr const char* kBeforeTheLosingMove = R"(
    stock:
    waste: Ah 9d Tc 7d Th Kh Qh 7c 5h 5d 4c 6d 7s Jh Qd 5c 7h Js 4s 3h 6h
    f1: Ad 2d
    f2: As 2s
    f3: Ac
    c1: Jc
    c2: -Ks 4d 3c
    c4: -9c -Td -8c 4h
    c5: -3s -6s -5s -3d Ts 9h
    c6: -8d -Kc -2h -Qc Kd Qs
    c7: -Jd -8s -6c -2c -8h 9s
)";

// The move that loses it: the two cards from the sixth column to the third.
inline constexpr int kLosingFrom = 11;
inline constexpr int kLosingTo = 8;
inline constexpr int kLosingCount = 2;
