#pragma once

struct CommandTables {};
