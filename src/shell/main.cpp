#include "mainwindow/main_startup.h"

int main(int argc, char** argv)
{
    return RunLinkhoard(argc, argv);
}
