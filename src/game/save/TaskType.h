#pragma once

// What a main task asks for (its FinishedType as a number).
enum class TaskType {
    MIN = 0,
    ADORN = 1,           // "group,position": that facility position is owned
    ILLNESS = 2,         // "group,level": the illness is at least at that level
    ADVERTISE = 3,       // "n": publicity uses counted up to n
    EMPLOYEE = 4,        // "group,level": the staff member is at least at that level
    ADVERTISEX15 = 5,    // "n": progress added up to n
    UNLOCKNEWSCENE = 6,  // "k,n" with k 0 or 1: progress added up to n
    PINGJIA = 7,         // "n": progress added up to n
    H = 8,               // "n": the reported value itself reaches n
    MAX = 9,
};
