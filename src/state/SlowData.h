#pragma once

struct SlowData {};
